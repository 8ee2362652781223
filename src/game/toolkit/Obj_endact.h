#pragma once
// Waits until the animator on its object is in a state with the tag tag_name,
// calls back once, then removes itself (end_del false) or its whole object at the
// end of the frame (end_del true). Add it, then call pushAct at once.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Obj_endact : public engine::Component {
public:
    std::function<void()> cb_act;
    bool end_del = false;
    std::string tag_name = "end";

    void pushAct(std::function<void()> push_cb, bool del_flg, std::string tagn);

    const char* typeName() const override { return "Obj_endact"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void update() override;

private:
    void finish();
};
