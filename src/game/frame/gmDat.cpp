/*
 * Holds the language flag, Japanese until gmDat::init() sets it from the system language.
 */
#include "game/frame/gmDat.h"

bool gmDat::now_lang_jp = true;
