// Utils: the stateless operations through which the screens leave the app (a phone call, an
// e-mail, a web page, directions in a maps app, another installed app), the helpers of the
// persistent data folder, a money formatter and a weekday date helper. Each operation builds a URL
// or a path as a plain string and hands it to the platform service it names; nothing is kept
// between calls. The two text functions of the search live in catalogue/utils_text.h.
//
// URLs carry numbers with a decimal point whatever the culture and write every position latitude
// first. The web hosts are build settings (engine::Config). A platform without the service an
// operation needs (no URL opener, no data folder) is a fault of configuration and raises
// engine::MissingReferenceError.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/utils_text.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/texture.h"
#include "services/extensions.h"

namespace engine {
struct Config;
}  // namespace engine

namespace services::Utils {

// --- URL pieces ---------------------------------------------------------------------------------

// Free text for a URL: UTF-8 bytes; a space becomes "+"; control bytes, bytes above 126 and the
// characters @&;:<>=?'/\!#%+$,{}|^[]"` become "%" and two lower-case hex digits.
[[nodiscard]] std::string EscapeURL(std::string_view text);

// --- External actions ---------------------------------------------------------------------------

// Directions between two points, in the main web host's path form, centred on the start.
void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, engine::Vec2 start,
                    engine::Vec2 end);
// Directions to a point (x longitude, y latitude) from wherever the user is.
void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, engine::Vec2 localization);
// Directions to a postal address from wherever the user is.
void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, std::string_view morada);
// The Google Maps app's own scheme, start and destination both at the point.
void OpenGoogleMapsApp(const engine::Platform& platform, engine::Vec2 localization);
// A text without "http" in it opens over HTTPS.
void OpenURL(const engine::Platform& platform, std::string_view url);
// "tel://" with the spaces removed and "+" written "00".
void CallPhone(const engine::Platform& platform, std::string_view numberWithIndicative);
// "mailto:" the address as given, with the escaped subject and the body ({0} replaced by the link).
void SendEmail(const engine::Platform& platform, std::string_view email, std::string_view subject,
               std::string_view body, std::string_view link);
// Launches the installed app, or opens its store page when it cannot be launched.
void OpenAnotherApp(const engine::Platform& platform, const engine::Config& config, std::string_view bundleId);

// --- Persistent data folder ---------------------------------------------------------------------
// Names are joined to the data folder. A missing file or folder means nothing is done (or no image
// comes back); errors of the file system itself reach the caller as std::filesystem::filesystem_error.

void CreateDirectory(const engine::Platform& platform, std::string_view name);
// Deletes the folder with everything in it.
void DeleteDirectory(const engine::Platform& platform, std::string_view name);
// The whole texture behind the sprite as a JPEG (quality 75), written to name + ".jpg".
void SaveImageToLocal(const engine::Platform& platform, const engine::Sprite* sprite, std::string_view name);
// A text with "/" is a full path ("file:///private" removed); anything else is name + ".jpg" in
// the data folder. The sprite covers the whole picture, pivot (0, 0); nullptr when there is none.
[[nodiscard]] std::shared_ptr<engine::Sprite> LoadImageFromLocal(const engine::Platform& platform,
                                                                 std::string_view _string);
// The name as given, without an added extension.
[[nodiscard]] bool CheckFileFromLocal(const engine::Platform& platform, std::string_view name);
void DeleteFileFromLocal(const engine::Platform& platform, std::string_view name);

// --- Formats ------------------------------------------------------------------------------------

// The pattern "###,###,##0" in the current culture: grouped by three, no decimals.
[[nodiscard]] std::string MoneyString(std::int64_t amount);
// Midnight of today when today is that weekday, else of the next date that is (within six days).
[[nodiscard]] Extensions::DateTime GetNextWeekDayDate(std::chrono::weekday dayOfWeek,
                                                      Extensions::DateTime now = Extensions::Now());

}  // namespace services::Utils
