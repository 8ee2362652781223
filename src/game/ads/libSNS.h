#pragma once
// Leaving the toy: web links through the platform's URL opener, screenshots and
// texts through the share service.
//
// The maker's two hosts are configuration: ELEVATOR_WEB_HOST (the series home page)
// and ELEVATOR_INFO_HOST (the app-information link) in the environment, read once;
// a value that is not a plain host name is logged and DEFAULT_HOST used. Links are
// always https. The screenshot goes to the user data folder; the wait for it is
// counted in game time.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class libSNS {
public:
    /// Stands in for the maker's hosts until they are configured.
    static constexpr const char* DEFAULT_HOST = "example.com";
    static constexpr const char* HOME_PAGE_PATH = "/apps/pimoro/index.html";
    static constexpr const char* CAPTURE_FILE = "capture_img.png";
    /// Game seconds the capture waits for its file.
    static constexpr float CAPTURE_LIMIT = 2.0f;
    static constexpr const char* CAPTURE_WARNING =
        "待機時間が上限に達しました！正常にスクリーンショットが保存できていません！";

    /// Asks the platform to open url (https addresses only).
    static void openLink(const std::string& url);
    /// The app-information link of app number app_no on the information host.
    static std::string appLink(int app_no);
    /// The series home page on the web host.
    static std::string homePageUrl();
    /// The store's search for the maker: nothing on the desktop (logged).
    static void openWenzo();

    /// Shares the text alone.
    static void shareMsg(const std::string& msg);
    /// Captures the screen (on manager's routines), then shares msg, appLink(APP_NO)
    /// and the picture.
    static void shareScshot(engine::Component& manager, const std::string& msg);
    /// Shares msg and the shipped picture img_path (relative to the assets folder).
    static void shareImage(engine::Component& manager, const std::string& msg, const std::string& img_path);

    /// The capture routine on manager: deletes a stale imageName in the user data
    /// folder, asks for a screenshot there and waits until the file exists or
    /// CAPTURE_LIMIT game seconds have passed (then CAPTURE_WARNING in the log);
    /// callback runs either way. imageName must be a plain file name.
    static engine::RoutineHandle Capture(engine::Component& manager, const std::string& imageName,
                                         std::function<void()> callback);
    /// The image-share routine on manager: copies the shipped picture imgpath into
    /// the cache folder and shares text, url (may be empty) and the copy.
    static engine::RoutineHandle shareImg(engine::Component& manager, const std::string& text,
                                          const std::string& url, const std::string& imgpath);

    /// The full path of a file in the user data folder.
    static std::string dataPath(const std::string& name);
    /// The host in the environment variable, else fallback (a bad value is logged).
    static std::string hostFromEnvironment(const char* variable, const char* fallback);
    static const std::string& webHost();
    static const std::string& infoHost();
};
