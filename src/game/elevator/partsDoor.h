#pragma once
// The doors of one design. open() sets the animator's "b_Open"; the movement lasts
// until the animator rests in the state tagged for the new target, so a call
// during a movement simply retargets it. A door that is hidden stops wherever it
// is, and its animator starts again from the closed state when it is shown, so
// hiding or showing it ends any movement. The controller adds this component to
// each door object at scene start.
#include <string>

#include "engine/core/Component.h"

class partsDoor : public engine::Component {
public:
    static constexpr const char* BL_OPEN = "b_Open";
    static constexpr const char* TAG_WAIT_OPEN = "Wait_Open";
    static constexpr const char* TAG_WAIT_CLOSE = "Wait_Close";

    bool now_mov = false;
    std::string check_tag;

    /// Starts opening (true) or closing (false).
    void open(bool openf);
    /// An opening or closing is under way.
    bool nowMove() const { return now_mov; }

    const char* typeName() const override { return "partsDoor"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void stop();
};
