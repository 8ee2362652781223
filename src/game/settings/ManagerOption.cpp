/*
 * Shows and hides the panel through its object's active flag; optOff deactivates it before calling
 * actSet's callback, which therefore already finds nowOptAct() false.
 */
#include "game/settings/ManagerOption.h"

void ManagerOption::optInit() {}
void ManagerOption::optOn() { gameObject().setActive(true); }
void ManagerOption::optOff() {
    gameObject().setActive(false);
    _end_act();
}
bool ManagerOption::nowOptAct() const { return gameObject().activeSelf(); }
void ManagerOption::actSet(std::function<void()> end_act) { _end_act = std::move(end_act); }
void ManagerOption::volOther_Change(int, bool) {}
void ManagerOption::btnAct(engine::GameObject*, std::function<void()>) {}
void ManagerOption::updateEx() {}
