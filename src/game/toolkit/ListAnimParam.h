#pragma once
// Animator parameters that the fade animations share.

struct ListAnimParam {
    /// The trigger that ends the display fade group.
    static constexpr const char* DISPLAY_FADE_GROUP_T_END = "t_End";
};
