/*
 * LoadScene() takes the name through getSceneName(), which writes the log line and returns the
 * name unchanged.
 */
#include "game/frame/libSceneAct.h"

#include "engine/core/World.h"
#include "game/toolkit/libGame.h"

std::string libSceneAct::getSceneName(const std::string& s_name) {
    libGame::log("scene load!!!! " + s_name);
    return s_name;
}

void libSceneAct::LoadScene(const std::string& s_name) {
    engine::World::get().loadScene(getSceneName(s_name));
}
