#pragma once
// The one place where a component's hooks awake, onEnable, onDisable and onDestroy
// are called, whatever brought the change about (adding it, switching its object or
// a parent on or off, a scene load, a copy, enabling it, destroying it). The rules:
// - awake runs once, and only while the object is active in the hierarchy; inside a
//   World::AwakeBatch it waits for the end of the batch (after the builder has set
//   the fields), and is checked again then.
// - onEnable runs after awake, while the component is enabled and its object active,
//   and alternates with onDisable.
// - onDestroy runs only for a component that woke, after its onDisable.
// Every hook may destroy or switch off anything: callers hold Ref<> handles and look
// them up again after each call.
namespace engine {

class Component;

class Lifecycle {
public:
    /// Wakes `c` if it has not woken (or queues that while a batch is open), then
    /// enables it; nothing while its object is inactive in the hierarchy.
    static void bringUp(Component& c);
    /// Calls onEnable when `c` woke, is enabled, its object is active and it is not
    /// enabled yet.
    static void enable(Component& c);
    /// Calls onDisable when onEnable ran last.
    static void disable(Component& c);
    /// Calls onDestroy once for a component that woke and is still alive.
    static void destroyed(Component& c);
};

} // namespace engine
