#pragma once
// Reads and drives the animator on a scene object (layer 0). The setters act only
// while the object's own active flag is on (its parents are not looked at); a
// change asked for while it is off is dropped. An object without an animator is a
// content fault: it is logged and reads as untagged.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

class libAnim {
public:
    static constexpr const char* TAG_EXIT = "Exit";
    static constexpr const char* TAG_END = "End";
    static constexpr const char* TAG_WAIT = "Wait";
    static constexpr const char* BL_OFF = "b_Off";
    static constexpr const char* BL_ON = "b_On";
    static constexpr const char* TR_END = "t_End";
    static constexpr const char* TR_HIT = "t_Hit";

    static engine::anim::StateInfo getAnimatorStateInfo(const engine::GameObject& obj);
    static bool chkTag(const engine::GameObject& obj, const std::string& tag);
    /// At the first of c_tag that the current state carries, sets set_trg once and
    /// returns true; false, setting nothing, when none matches.
    static bool chgTrigger(const engine::GameObject& obj, const std::vector<std::string>& c_tag,
                           const std::string& set_trg);
    static void setTrigger(const engine::GameObject& obj, const std::string& trigger);
    static void setInt(const engine::GameObject& obj, const std::string& name, int num);
    static void setBool(const engine::GameObject& obj, const std::string& name, bool flg);

    /// The object's animator, or nullptr after logging the fault.
    static engine::anim::Animator* animatorOf(const engine::GameObject& obj);
};
