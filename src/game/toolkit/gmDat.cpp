/*
 * Holds the language flag, which is Japanese until something changes it.
 */
#include "game/toolkit/gmDat.h"

bool gmDat::now_lang_jp = true;
