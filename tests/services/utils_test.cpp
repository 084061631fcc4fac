// Utils: the exact URLs handed to the platform, the data-folder helpers on a real temporary folder,
// and the money and weekday formats.
#include "services/utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "culture_scope.h"
#include "engine/config/config.h"
#include "engine/errors.h"
#include "engine/image/image_codec.h"
#include "engine/log.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "localisation/app_languages.h"

namespace Utils = services::Utils;

namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Call = engine::testing::RecordingAndroidOperations::Call;

// Gives each test fresh doubles that record URLs and Android calls and supply a temporary data
// folder, so nothing reaches a real browser, dialler or store.
class UtilsTest : public ::testing::Test {
 protected:
  UtilsTest() {
    // Each host ends up in a different URL: the first in the link to a single destination, the
    // second in the route between two points, the third in the store page of an app that could not
    // be launched.
    config.mapsWebHost = "maps.google.com";
    config.mapsMainWebHost = "www.google.com";
    config.playStoreHost = "play.google.com";
  }

  // Returns the live list by reference, so it holds everything opened so far in the test, in
  // order.
  [[nodiscard]] const std::vector<std::string>& Urls() const { return doubles.urlOpener.urls; }
  // The URLs the action alone opened.
  std::vector<std::string> Opened(const std::function<void()>& action) {
    // Clearing first lets a loop check each input alone; without it, ElementsAre would also see
    // the URLs of earlier inputs. The result is a copy and survives the next clearing.
    doubles.urlOpener.urls.clear();
    action();
    return Urls();
  }
  [[nodiscard]] std::filesystem::path Folder() const { return doubles.dataFolder.Path(); }

  // Must stay above platform, which is initialised from it. Members are initialised in the order
  // of their declaration, whatever the order of use.
  engine::testing::PlatformDoubles doubles;
  engine::Platform platform = doubles.Services();
  engine::Config config;
};

// --- URLs -----------------------------------------------------------------------------------------

TEST_F(UtilsTest, APhoneNumberLosesItsSpacesAndItsPlusBecomes00) {
  Utils::CallPhone(platform, "+351 291 000 000");
  // An empty number is not refused: the bare scheme still opens.
  Utils::CallPhone(platform, "");
  EXPECT_THAT(Urls(), ElementsAre("tel://00351291000000", "tel://"));
}

TEST_F(UtilsTest, APhoneNumberKeepsOnlyItsDigitsAndALeadingPlus) {
  const std::pair<const char*, const char*> cases[] = {
      {"+351 (291) 000-000", "tel://00351291000000"},
      {"291 000 000;ext=12", "tel://29100000012"},
      {"*#06#", "tel://06"},
      {"351+291\n#000", "tel://351291000"},
      {"+351\r\n291?x=\"y\"&z", "tel://00351291"},
      {"tel://+351 291", "tel://351291"},
      {"ND", "tel://"},
  };
  for (const auto& [number, url] : cases) {
    // Lambdas could not capture structured bindings before C++20; a plain variable can be captured
    // under either rule.
    const char* dialled = number;
    EXPECT_THAT(Opened([&] { Utils::CallPhone(platform, dialled); }), ElementsAre(url)) << number;
  }
}

TEST_F(UtilsTest, AWebAddressWithoutHttpOpensOverHttpsAndOneWithItOpensUnchanged) {
  for (const char* url : {"www.example.pt", "http://www.example.pt", "https://www.example.pt/a", "HTTP.example.pt",
                          "HTTPS://www.example.pt:8443/a?b=1&c=2#d"}) {
    Utils::OpenURL(platform, url);
  }
  EXPECT_THAT(Urls(), ElementsAre("https://www.example.pt", "http://www.example.pt", "https://www.example.pt/a",
                                  "https://HTTP.example.pt", "HTTPS://www.example.pt:8443/a?b=1&c=2#d"));
}

TEST_F(UtilsTest, OnlyHttpAndHttpsAddressesAndPlainHostNamesOpenAndTheirUnsafeCharactersAreEncoded) {
  // Encoding works on bytes and writes lower-case hexadecimal: a space becomes %20 and the two
  // UTF-8 bytes of "â" become %c3%a2. Characters that structure the URL, such as "?", "=" and ":",
  // stay. With a scheme, a host without a dot such as localhost is accepted.
  const std::pair<const char*, const char*> opened[] = {
      {"https://www.example.pt/a page/\"quoted\"", "https://www.example.pt/a%20page/%22quoted%22"},
      {"https://www.example.pt/?q=<b>'x'{y}|z^`\\", "https://www.example.pt/?q=%3cb%3e%27x%27%7by%7d%7cz%5e%60%5c"},
      {"http://www.example.pt/Câmara", "http://www.example.pt/C%c3%a2mara"},
      {"https://localhost:8080", "https://localhost:8080"},
      {"www.example.pt/contactos", "https://www.example.pt/contactos"},
      {"www.example.pt/a page?q=\"x\"", "https://www.example.pt/a%20page?q=%22x%22"},
  };
  for (const auto& [url, expected] : opened) {
    const char* address = url;
    EXPECT_THAT(Opened([&] { Utils::OpenURL(platform, address); }), ElementsAre(expected)) << url;
  }
  // Refused are other schemes, even when "http" occurs later in the text, user names before the
  // host, ports that are not numbers, missing or malformed hosts, and control characters. Without
  // a scheme the rule is stricter: the text must start with a dotted host name, so "example" and
  // "a b.pt" fail.
  for (const char* url : {"javascript:alert(1)//http", "file:///home/user/http/index.html", "file:///etc/passwd",
                          "intent://scan/#Intent;scheme=zxing;end;http", "ftp://files.example.pt/http/page",
                          "https://file:///etc/passwd", "https://user@evil.example/", "https://www.example.pt:80a/",
                          "https://www.example.pt/a\nSet-Cookie: x", "https:///path", "http://-bad-.pt/",
                          "www.example.pt & calc/page", "www.example.pt?x=/y", "www.example.pt/a\tb",
                          "user@www.example.pt/", "www.example.pt:80a/", "/www.example.pt/", "www.example.pt & calc",
                          "www.example.pt\n", "\"www.example.pt\"", "a b.pt", "example", "ND", ""}) {
    // A new capture for each address makes the count of one belong to that address alone.
    engine::LogCapture log;
    EXPECT_THAT(Opened([&] { Utils::OpenURL(platform, url); }), IsEmpty()) << url;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << url;
  }
}

TEST_F(UtilsTest, MapsUrlsWriteTheLatitudeFirstWithDecimalPointsInACommaDecimalCulture) {
  // Portuguese writes decimals with a comma, which in these URLs separates latitude from
  // longitude. Formatting by the current culture would turn 32.64512 into "32,64512" and break the
  // pair.
  const CultureScope portuguese("pt-PT");
  // x holds the longitude and y the latitude, so every URL has to write the two in swapped order:
  // this point becomes "32.64512,-16.90774".
  const Vec2 dock{-16.90774F, 32.64512F};
  const Vec2 user{-16.927F, 32.658F};
  Utils::GoToGoogleMaps(platform, config, dock);
  // With two points the first is the start of the route and also the centre of the map after "@",
  // and the second is the destination.
  Utils::GoToGoogleMaps(platform, config, user, dock);
  Utils::OpenGoogleMapsApp(platform, dock);
  EXPECT_THAT(Urls(), ElementsAre("https://maps.google.com/?dirflg=d&daddr=32.64512,-16.90774&saddr=",
                                  "https://www.google.com/maps/dir/32.658,-16.927/32.64512,-16.90774/@32.658,-16.927,"
                                  "1500m/am=t/data=!3m1!1e3!4m2!4m1!3e0",
                                  "comgooglemapsurl://?saddr=32.64512,-16.90774&daddr=32.64512,-16.90774"
                                  "&directionsmode=transit&zoom=14"));
}

TEST_F(UtilsTest, ADeviceFixIsRoundedToSevenSignificantDigitsInMapsUrls) {
  // The eighth digit is dropped by rounding: -16.907742 becomes -16.90774 and 32.645123 becomes
  // 32.64512. A float carries about seven significant decimal digits, so further ones would be
  // noise.
  Utils::GoToGoogleMaps(platform, config, Vec2{-16.907742F, 32.645123F});
  EXPECT_THAT(Urls(), ElementsAre("https://maps.google.com/?dirflg=d&daddr=32.64512,-16.90774&saddr="));
}

TEST_F(UtilsTest, AnAddressIsEscapedByteByByteWithSpacesAsPlus) {
  // The string view selects the address overload. Here a space becomes "+", the comma %2c, "#" %23
  // and "/" %2f, so the "#2/A" of the house number stays inside the daddr value and does not start
  // a fragment.
  Utils::GoToGoogleMaps(platform, config, std::string_view("Câmara de Lobos, Rua 5 de Outubro #2/A"));
  // An empty address still opens the map, with an empty destination.
  Utils::GoToGoogleMaps(platform, config, std::string_view(""));
  EXPECT_THAT(Urls(), ElementsAre("https://maps.google.com/?dirflg=d&daddr=C%c3%a2mara+de+Lobos%2c+Rua+5+de+Outubro+"
                                  "%232%2fA&saddr=",
                                  "https://maps.google.com/?dirflg=d&daddr=&saddr="));
}

TEST_F(UtilsTest, EscapingKeepsUnreservedBytesAndEncodesEveryListedCharacter) {
  // These characters pass through as they are. The next check holds the opposite set, in which
  // each character becomes a percent sign and two lower-case digits.
  EXPECT_EQ(Utils::EscapeURL("aZ09-_.~*()"), "aZ09-_.~*()");
  EXPECT_EQ(Utils::EscapeURL("@&;:<>=?'/\\!#%+$,{}|^[]\"`"),
            "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%22%60");
  // Only the space has a short form; other control bytes are written as numbers, the tab as %09
  // and the delete character as %7f.
  EXPECT_EQ(Utils::EscapeURL("a b\tc\x7f"), "a+b%09c%7f");
}

TEST_F(UtilsTest, AnEmailCarriesTheAddressAsStoredAndTheSubjectWithSpacesAsPercent20) {
  Utils::SendEmail(platform, "marina.info@example.pt", "Brelmo 1.0", "", "");
  // The last argument replaces {0} in the body after losing its quotes and backslash, and the
  // result is escaped as a whole. In the subject "1+1 = 2" the plus is written %2b and the spaces
  // %20, because mail programs take a "+" in a mailto link literally.
  Utils::SendEmail(platform, "a1@bc.pt", "1+1 = 2", "See {0} now", "\"https://x.pt/\\page\"");
  Utils::SendEmail(platform, "joão@câmara.pt", "", "", "");
  EXPECT_THAT(Urls(), ElementsAre("mailto:marina.info@example.pt?subject=Brelmo%201.0&body=",
                                  "mailto:a1@bc.pt?subject=1%2b1%20%3d%202&body=See%20https%3a%2f%2fx.pt%2fpage%20now",
                                  "mailto:jo%c3%a3o@c%c3%a2mara.pt?subject=&body="));
}

TEST_F(UtilsTest, AnyAddressWithOneAtAndADottedDomainOpensPercentEncodedSoItAddsNoPartToTheUrl) {
  const std::pair<const char*, const char*> opened[] = {
      {"info@marina.travel", "mailto:info@marina.travel?subject=Brelmo%201.0&body="},
      {"info@charter.yachts", "mailto:info@charter.yachts?subject=Brelmo%201.0&body="},
      {"marina+info@example.pt", "mailto:marina%2binfo@example.pt?subject=Brelmo%201.0&body="},
      {"ab@bc.pt#subject", "mailto:ab@bc.pt%23subject?subject=Brelmo%201.0&body="},
      {"ab@bc.pt&body=hi", "mailto:ab@bc.pt%26body%3dhi?subject=Brelmo%201.0&body="},
      {"\"ab\"@bc.pt>", "mailto:%22ab%22@bc.pt%3e?subject=Brelmo%201.0&body="},
      {"mailto:ab@bc.pt", "mailto:mailto%3aab@bc.pt?subject=Brelmo%201.0&body="},
      {"ab%40@bc.pt", "mailto:ab%2540@bc.pt?subject=Brelmo%201.0&body="},
      // Sixteen labels: the e-mail pattern would backtrack for hours over this one.
      {"info@aaaa.bbbb.cccc.dddd.eeee.ffff.gggg.hhhh.iiii.jjjj.kkkk.llll.mmmm.nnnn.oooo.pppp.museum",
       "mailto:info@aaaa.bbbb.cccc.dddd.eeee.ffff.gggg.hhhh.iiii.jjjj.kkkk.llll.mmmm.nnnn.oooo.pppp.museum"
       "?subject=Brelmo%201.0&body="},
  };
  for (const auto& [email, url] : opened) {
    const char* address = email;
    EXPECT_THAT(Opened([&] { Utils::SendEmail(platform, address, "Brelmo 1.0", "", ""); }), ElementsAre(url)) << email;
  }
}

TEST_F(UtilsTest, AnAddressThatIsNotAnEmailAddressWritesNoEmailAndAWarning) {
  // Each entry breaks one or more rules: exactly one "@", something before it, a domain with a dot
  // and no empty label, and no white space or control characters. The last rule also covers
  // Unicode spaces and separators such as U+00A0 and U+2028, not just ASCII.
  for (const char* email : {"a@bc.pt?cc=x@yz.pt&subject=z", "ab@bc.pt\nBcc: x@yz.pt", "ab@bc.pt\r", "ab@bc.pt\x7f",
                            "ab@@bc.pt", "ab@bc", "ab@.bc.pt", "ab@bc.pt.", "ab@bc..pt", "@bc.pt", "ab b@bc.pt",
                            "ab@bc.pt ", "ab\u00a0b@bc.pt", "ab@bc.pt\u2028", "ND", ""}) {
    engine::LogCapture log;
    EXPECT_THAT(Opened([&] { Utils::SendEmail(platform, email, "Brelmo 1.0", "", ""); }), IsEmpty()) << email;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << email;
  }
}

TEST_F(UtilsTest, AnotherAppIsLaunchedWhenInstalledAndItsStorePageOpensWhenNot) {
  // Only this package counts as installed. The launch is tried for both packages without asking
  // first, and the store page opens only after a launch that fails.
  doubles.android.SetInstalled("pt.installed.app");
  Utils::OpenAnotherApp(platform, config, "pt.installed.app");
  Utils::OpenAnotherApp(platform, config, "pt.missing.app");
  EXPECT_THAT(doubles.android.Calls(),
              ElementsAre(Call{"LaunchApp", "pt.installed.app"}, Call{"LaunchApp", "pt.missing.app"}));
  EXPECT_THAT(Urls(), ElementsAre("https://play.google.com/store/apps/details?id=pt.missing.app"));
}

TEST_F(UtilsTest, APlatformWithoutAUrlOpenerIsAFaultOfConfiguration) {
  // A default platform has no services at all. The missing opener is reported by an exception and
  // not by a log line, unlike a bad address.
  EXPECT_THROW(Utils::CallPhone(engine::Platform{}, "1"), engine::MissingReferenceError);
}

// --- Data folder ----------------------------------------------------------------------------------

TEST_F(UtilsTest, APictureSavedUnderANameLoadsBackByThatNameWithItsWholeTexture) {
  auto texture = std::make_shared<engine::Texture>(40, 30);
  for (int y = 0; y < 30; ++y) {
    // One flat colour keeps the JPEG loss small, so the pixel read back later can be compared
    // within 0.03.
    for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, {0.2F, 0.5F, 0.8F, 1.0F});
  }
  // A sprite of only part of the texture still saves the whole texture.
  engine::Sprite part{texture, {0, 0, 10, 10}, {0.5F, 0.5F}, "part"};
  // Saving appends ".jpg" to the name, whereas the check and the delete take the file name as it
  // is. That is why "photo" alone is not found below.
  Utils::SaveImageToLocal(platform, &part, "photo");
  ASSERT_TRUE(std::filesystem::is_regular_file(Folder() / "photo.jpg"));
  EXPECT_TRUE(Utils::CheckFileFromLocal(platform, "photo.jpg"));
  EXPECT_FALSE(Utils::CheckFileFromLocal(platform, "photo"));

  // Loading takes three forms: a bare name without extension, a full path, and a file URL with
  // "/private" before the path. All three must lead to the same file.
  for (const std::string& argument : {std::string("photo"), (Folder() / "photo.jpg").string(),
                                      "file:///private" + (Folder() / "photo.jpg").string()}) {
    const auto sprite = Utils::LoadImageFromLocal(platform, argument);
    ASSERT_NE(sprite, nullptr) << argument;
    EXPECT_EQ(sprite->texture->Width(), 40);
    EXPECT_EQ(sprite->texture->Height(), 30);
    // The rectangle covers all 40 by 30 pixels and not the 10 by 10 part that was passed in, and
    // the pivot is the corner, not the part's centre.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 40, 30}));
    EXPECT_EQ(sprite->pivot, (Vec2{0, 0}));
    const engine::Color pixel = sprite->texture->GetPixel(20, 15);
    EXPECT_NEAR(pixel.b, 0.8F, 0.03F);
  }
  Utils::DeleteFileFromLocal(platform, "photo.jpg");
  EXPECT_FALSE(Utils::CheckFileFromLocal(platform, "photo.jpg"));
}

TEST_F(UtilsTest, MissingOrUnreadablePicturesLogTheirLinesAtInformationLevel) {
  engine::LogCapture log;
  // A null sprite is allowed: it is logged and no file is written, as the last check confirms.
  Utils::SaveImageToLocal(platform, nullptr, "nothing");
  EXPECT_EQ(Utils::LoadImageFromLocal(platform, "absent"), nullptr);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load reads it.
  std::ofstream(Folder() / "broken.jpg") << "not a picture";
  EXPECT_EQ(Utils::LoadImageFromLocal(platform, "broken"), nullptr);
  // A picture wider than any photo, and a file larger than any picture file, count as unreadable.
  const std::vector<std::uint8_t> wide = engine::EncodeJpeg(engine::Texture(engine::kPhotoLimits.maxWidth + 1, 8));
  std::ofstream(Folder() / "wide.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));
  EXPECT_EQ(Utils::LoadImageFromLocal(platform, "wide"), nullptr);
  const std::vector<std::uint8_t> small = engine::EncodeJpeg(engine::Texture(8, 8));
  std::ofstream(Folder() / "huge.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(small.data()), static_cast<std::streamsize>(small.size()));
  // The file starts with a proper small JPEG and is then stretched to one byte over the limit, so
  // only its size can be the reason for the refusal.
  std::filesystem::resize_file(Folder() / "huge.jpg", engine::kMaxPictureFileBytes + 1);
  EXPECT_EQ(Utils::LoadImageFromLocal(platform, "huge"), nullptr);
  Utils::DeleteFileFromLocal(platform, "absent.jpg");

  // The texts say WARNING and ERROR, yet they are logged at information level. The count below
  // makes sure that nothing arrives at the higher levels.
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Information, "WARNING: Util.SaveImageToLocal sprite not found, thus not saved"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "WARNING: Util.LoadImageFromLocal no image file found"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "ERROR loading Util.LoadImageFromLocal"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "nothing.jpg"));
}

TEST_F(UtilsTest, FoldersAreCreatedWithTheirParentsAndDeletedWithTheirContent) {
  Utils::CreateDirectory(platform, "cache/tiles");
  ASSERT_TRUE(std::filesystem::is_directory(Folder() / "cache" / "tiles"));
  std::ofstream(Folder() / "cache" / "tiles" / "a.png") << "x";
  // Creating a folder that exists must leave its content alone, which the file written just before
  // proves.
  Utils::CreateDirectory(platform, "cache/tiles");
  EXPECT_TRUE(std::filesystem::exists(Folder() / "cache" / "tiles" / "a.png"));
  Utils::DeleteDirectory(platform, "cache");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "cache"));
  // Deleting a folder that is already gone is allowed and must not throw.
  Utils::DeleteDirectory(platform, "cache");
}

// --- Formats --------------------------------------------------------------------------------------

TEST(UtilsFormats, MoneyIsGroupedByThreeWithTheCulturesSeparator) {
  {
    // The inner block ends this scope before the German one begins, so the two cultures never
    // overlap.
    const CultureScope english("en-US");
    EXPECT_EQ(Utils::MoneyString(0), "0");
    EXPECT_EQ(Utils::MoneyString(999), "999");
    EXPECT_EQ(Utils::MoneyString(1000000), "1,000,000");
    // The sign is not counted as a digit when grouping: -1234 has one separator after the 1.
    EXPECT_EQ(Utils::MoneyString(-1234), "-1,234");
  }
  const CultureScope german("de-DE");
  EXPECT_EQ(Utils::MoneyString(1234567), "1.234.567");
}

// Each app language's culture, as the app chooses it for a device of another language, writes a
// distance, a sum and a date the same natively (ICU) and in the browser (Intl).
TEST(UtilsFormats, EachAppLanguagesCultureWritesItsNumbersMoneyAndDates) {
  struct Case {
    localisation::SystemLanguage language;
    std::string distance;
    std::string money;
    std::string date;
  };
  using L = localisation::SystemLanguage;
  using namespace std::chrono;
  // With day 4 and month 1 a swapped order would be visible. English is expected day first as
  // well, so its culture here is not the American one.
  const services::Extensions::DateTime date = local_days{2027y / January / 4} + 9h;
  // The separators are exact characters: Portuguese groups with a no-break space and French with a
  // narrow one. An ordinary space would not match.
  for (const Case& c : std::vector<Case>{{L::Portuguese, "2,50", "12\u00A0500", "04/01/2027"},
                                         {L::English, "2.50", "12,500", "04/01/2027"},
                                         {L::German, "2,50", "12.500", "04.01.2027"},
                                         {L::French, "2,50", "12\u202F500", "04/01/2027"},
                                         {L::Spanish, "2,50", "12.500", "04/01/2027"}}) {
    // The device culture is Japanese, which matches none of the languages, so the result has to
    // come from the app language. The string must outlive the scope that receives its pointer.
    const std::string culture = localisation::CultureFor(c.language, "ja-JP");
    const CultureScope scope(culture.c_str());
    EXPECT_EQ(catalogue::culture::FixedNumber(2.5, 2), c.distance) << culture;
    EXPECT_EQ(Utils::MoneyString(12500), c.money) << culture;
    EXPECT_EQ(services::Extensions::GetDate(date), c.date) << culture;
  }
}

TEST(UtilsFormats, TheNextWeekdayIsTodayOrWithinTheComingSixDaysAtMidnight) {
  using namespace std::chrono;
  // 6 March 2024 was a Wednesday.
  const services::Extensions::DateTime wednesdayAfternoon = local_days{2024y / March / 6} + 15h + 30min;
  EXPECT_EQ(Utils::GetNextWeekDayDate(Wednesday, wednesdayAfternoon), local_days{2024y / March / 6});
  EXPECT_EQ(Utils::GetNextWeekDayDate(Friday, wednesdayAfternoon), local_days{2024y / March / 8});
  EXPECT_EQ(Utils::GetNextWeekDayDate(Monday, wednesdayAfternoon), local_days{2024y / March / 11});
  EXPECT_EQ(Utils::GetNextWeekDayDate(Tuesday, wednesdayAfternoon), local_days{2024y / March / 12});
}

}  // namespace
