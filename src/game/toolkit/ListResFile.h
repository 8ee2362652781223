#pragma once
// Resource paths that the game loads: the sprite atlas and the resource templates.

struct ListResFile {
    static constexpr const char* ATLAS_GAMEPARTS = "img/gameparts";
    static constexpr const char* PREFAB_PFOVERLAYSET = "Prefabs/pfOverlaySet";
};
