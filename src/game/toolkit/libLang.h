#pragma once
// Language groups: an object whose children "Jp" and "En" hold the two versions of
// its content. Resolving a group keeps the variant of the launch language, switched
// on, and destroys the other.
#include <string>

#include "engine/core/GameObject.h"

struct libLang {
    /// "Jp" for Japanese, else "En".
    static std::string name();
    /// Resolves the group obj and returns the kept variant. A group without that
    /// variant is left as it is (logged): the other language beats an empty space.
    static engine::GameObject* searchOne(engine::GameObject* obj);
    /// Resolves the parent of every object named "Jp" in obj's tree, inactive ones included.
    static void search(engine::GameObject* obj);
};
