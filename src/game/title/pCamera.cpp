/*
 * Hands out the display image as a plain pointer.
 */
#include "game/title/pCamera.h"

#include "engine/ui/RawImage.h"

void pCamera::act_ChangeCamera(int) {}
void pCamera::stop_Camera() {}
engine::ui::RawImage* pCamera::getCamImage() const { return m_displayUI.get(); }
