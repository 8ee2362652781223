#pragma once
// Nothing leaves the toy without a grown-up. The parents' gate grants one permit when
// an adult has done its task; every way out (a web link, a share, the store) takes a
// permit or refuses, logged. A permit not used is withdrawn when the question it led
// to is answered no or goes with its scene, so none is left lying about for later.
#include <string>

class libGate {
public:
    /// An adult has passed the gate: one way out is open.
    static void grant();
    /// The way out is closed again (the question was answered no, the scene went).
    static void revoke();
    static bool granted() { return permit_; }
    /// Takes the permit for `what` (an address, "a share"); false, logged, when none
    /// was granted.
    static bool take(const std::string& what);

private:
    static inline bool permit_ = false;
};
