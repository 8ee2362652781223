#pragma once
// How the game makes, finds, hit-tests, moves, colours and tweens its objects.
// The static operations work on any object; an instance is also an atlas holder
// (sprites by ListSA number, cached by name as singleAtlas does) whose image
// changes take sprite numbers.
//
// Objects are passed as pointers because callers hold weak handles that may read
// null. A missing object, or a missing image, text or transform part where an
// operation needs one, is a fault of the content: it is logged and the operation
// does nothing (or answers null / false).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Texture.h"
#include "game/toolkit/CPoint.h"
#include "game/toolkit/CRect.h"
#include "game/toolkit/singleAtlas.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class libSprite {
public:
    // ---- the atlas holder ----
    std::shared_ptr<const engine::ui::Atlas> mst_atlas;
    /// Whether this holder's touch tests take screen points as world points.
    bool camera_set_overlay = false;
    singleAtlas::SpriteDict sprite_atlas_dict;

    /// The atlas at resource path at_fname, loaded as singleAtlas::loadAtlas does.
    libSprite(const std::string& at_fname, bool overlay);
    libSprite(std::shared_ptr<const engine::ui::Atlas> atlas, bool overlay);

    /// The sprite of number sp_no through the cache; null for a name the atlas lacks.
    engine::ui::SpritePtr Atlas_GetSprite(int sp_no);
    /// The image shows sprite sp_no at the sprite's own size. A sprite the atlas
    /// lacks leaves the image as it was (the look-up logged it).
    void chgImg(engine::GameObject* obj, int sp_no);
    /// There are no sprite renderers here: every sprite is drawn by an Image, so
    /// this sets the image's sprite without touching its size.
    void chgSprite(engine::GameObject* obj, int sp_no);
    /// chkTouchObj with this holder's camera_set_overlay.
    bool chkTouchObject(engine::GameObject* gobj, engine::Vec3 tpos) const;
    bool chkTouchObject(engine::GameObject* gobj, int tno) const;

    /// A new texture (owned by the caller) holding a copy of the sprite's pixels; the
    /// rectangle is truncated to whole pixels and clipped to its page. Null (logged)
    /// for a sprite without pixels.
    static std::shared_ptr<engine::ui::Texture> getTexture(const engine::ui::Sprite& sprite);

    // ---- making and finding objects ----
    /// Instantiates the template at fname under parent with the given name, local
    /// scale 1 and the template's own local position; null (logged) for an unknown path.
    static engine::GameObject* loadPrefab(const std::string& fname, engine::GameObject* parent,
                                          const std::string& name);
    /// A copy of d_obj (children and components) named name under trans, at local
    /// position pos with scale 1 and no rotation.
    static engine::GameObject* duplicatePrefab(engine::GameObject* d_obj, const std::string& name,
                                               engine::Vec3 pos, engine::GameObject* trans);
    /// Without pr_t: the first active object of that name anywhere. With pr_t: its
    /// child by name or "a/b" path, else the first of pr_t and its descendants (the
    /// inactive ones only when nactive) named exactly obj_name, in hierarchy order.
    static engine::GameObject* searchObj(const std::string& obj_name, engine::GameObject* pr_t, bool nactive);
    /// top and its descendants in hierarchy order; inactive ones (and what lies below
    /// them) only when nactive.
    static std::vector<engine::GameObject*> treeList(engine::GameObject& top, bool nactive);
    /// A "test_text" object under parent at pos: 640 x 240, font size 32 in the default
    /// rounded font, centred, showing def_t.
    static engine::ui::Text* createTextObj(engine::GameObject* parent, engine::Vec3 pos,
                                           const std::string& def_t);
    /// Puts obj under trans at (rec.x, rec.y) with scale 1 and size rec.w x rec.h, and
    /// gives it an image of colour col.
    static void pushImgInit(engine::GameObject* obj, engine::GameObject* trans, const CRect& rec,
                            engine::Color col);
    /// A pulse: a copy of d_obj under itself grows to 1.2 and fades out over 1 s, then
    /// goes away.
    static void addEffect(engine::GameObject* d_obj);

    // ---- colliders and touch tests ----
    /// Adds a box collider unless gobj is null or already has one (never resized):
    /// of the layout size when size.x < 0, else of exactly size.
    static void setCollider(engine::GameObject* gobj, engine::Vec2 size);
    static void setCollider(engine::GameObject* gobj);
    static void setCollider(engine::GameObject* gobj, engine::Vec2 offset, engine::Vec2 size);
    /// A collider over the drawn layout rectangle, wherever its pivot sits.
    static void setColl_pivot(engine::GameObject* gobj);
    /// Whether the screen point tpos (pixels, origin bottom-left) lies on a collider
    /// of gobj itself (not of a child or parent). The point goes through the camera
    /// unless coverlay_flg says it already is a world point. Null gobj: false.
    static bool chkTouchObj(engine::GameObject* gobj, engine::Vec3 tpos, bool coverlay_flg);
    /// The same at touch tno's raw screen position ((0, 0) for a missing touch).
    static bool chkTouchObj(engine::GameObject* gobj, int tno, bool coverlay_flg);

    // ---- changing objects; positions keep z, scales keep z ----
    static void chgImage(engine::GameObject* obj, engine::ui::SpritePtr sprite);
    static void chgPos(engine::GameObject* obj, const CPoint& pos);
    static void chgPos(engine::GameObject* obj, engine::Vec3 pos);
    static void chgScale(engine::GameObject* obj, engine::Vec3 sc);
    /// Degrees about z; x and y stay.
    static void chgRotate(engine::GameObject* obj, float rot);
    static void chgColor(engine::GameObject* obj, engine::Color col);
    /// r, g, b in 0 .. 255, a in 0 .. 1.
    static void chgColorI(engine::GameObject* obj, int r, int g, int b, float a);
    static void chgAlpha(engine::GameObject* obj, float a);
    /// Layout size.
    static void chgWH(engine::GameObject* obj, engine::Vec2 wh);
    static void chgPosWH(engine::GameObject* obj, engine::Vec3 pos, engine::Vec2 wh);
    static void chgPS(engine::GameObject* obj, engine::Vec3 pos, engine::Vec3 sc);
    static void chgPSA(engine::GameObject* obj, engine::Vec3 pos, engine::Vec3 sc, float a);
    static void chgPA(engine::GameObject* obj, engine::Vec3 pos, float a);
    /// As chgColor, chgColorI and chgAlpha, on the object's text.
    static void chgTColor(engine::GameObject* obj, engine::Color col);
    static void chgTColorI(engine::GameObject* obj, int r, int g, int b, float a);
    static void chgTAlpha(engine::GameObject* obj, float a);

    // ---- tweens: the start value first when given, then a tween of speed seconds
    // with the library's default ease. A null object gives an empty tween. ----
    /// Local position to (aft_pos.x, aft_pos.y, 0).
    static engine::tween::Tween chgTwMove(engine::GameObject* obj, std::optional<engine::Vec3> bef_pos,
                                          engine::Vec3 aft_pos, float speed);
    /// Image alpha to aft_alpha; a bef_alpha of -0.1 or less starts from the current alpha.
    static engine::tween::Tween chgTwAlpha(engine::GameObject* obj, float bef_alpha, float aft_alpha,
                                           float speed);
    /// Euler angles to (0, 0, aft_rotate); a bef_rotate of -0.1 or less starts from the
    /// current angle.
    static engine::tween::Tween chgTwRotate(engine::GameObject* obj, float bef_rotate, float aft_rotate,
                                            float speed);
    /// Local scale to (aft_scale.x, aft_scale.y, 0).
    static engine::tween::Tween chgTwScale(engine::GameObject* obj, std::optional<engine::Vec3> bef_scale,
                                           engine::Vec3 aft_scale, float speed);

private:
    /// obj's image or text, or null with an error line naming the operation.
    static engine::ui::Image* imageOf(engine::GameObject* obj, const char* op);
    static engine::ui::Text* textOf(engine::GameObject* obj, const char* op);
    /// Whether obj is there; logs the operation otherwise.
    static bool present(const engine::GameObject* obj, const char* op);
};
