// Built with the ninth row of NinthOption.h: what the row gives by itself, without
// another edit. The probe's other sources (CMakeLists.txt) are the toy's own that make
// something of every option: they must build with the row as they are.
#include <string_view>
#include <tuple>

#include "game/elevator/ManagerOption.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/paramValue.h"

static_assert(paramValue::OPT::max == 9, "the row is an option");
static_assert(std::string_view(paramValue::OPT_NAME[8]) == "probe", "the option has its name");
static_assert(paramSave::OPT_SLOT[8] == paramSave::OTHERD_STYLE_B, "the option is stored in its slot");
static_assert(paramValue::OPTBTN_PAT_MAX[8] == 3, "its button cycles through its patterns");
static_assert(std::tuple_size_v<decltype(ManagerOption::scp_optd)> == 9, "the panel holds a button for it");
static_assert(paramValue::OPT::camera > paramValue::OPT::max, "the camera mode's choice is still no button");
