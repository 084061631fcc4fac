/*
 * Turns the catalogue's JSON text into an edition and its dock records, stopping with a
 * CatalogueFileError at the first fault. The text is held to the size limit, then parsed into a
 * tree while ParsePosition follows along, so that a fault in the syntax can be placed. ReadEdition
 * and ReadDock then walk the tree through RecordReaders, which carry the path of their record and
 * the source's name into every message. PublicationProblems is a separate check on an edition
 * already read, and lists what is lacking instead of throwing.
 */
#include "catalogue/catalogue_file.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogue/catalogue_limits.h"

namespace catalogue {

namespace {

using Json = nlohmann::json;

// Reads the fields of one JSON record and reports a fault with the file, the record and the field.
class RecordReader {
 public:
  // Keeps a reference to the record and a view of the source's name, so the JSON tree and that
  // name must outlive the reader. Fail can be called from the body because the members it uses are
  // set by then.
  RecordReader(const Json& record, std::string where, std::string_view source)
      : record_(record), where_(std::move(where)), source_(source) {
    if (!record_.is_object()) Fail("", "the record is not a JSON object");
    // A name that is not a text is passed over here, so that the reader of the field itself can
    // report it with the record's position.
    if (const auto name = record_.find("name"); name != record_.end() && name->is_string()) {
      where_ += fmt::format(" \"{}\"", name->get<std::string>());
    }
  }

  [[nodiscard]] const std::string& Where() const { return where_; }

  // An empty field blames the record as a whole. Being noreturn, it lets the readers below use a
  // value straight after their check without an else branch.
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
    const std::string at = field.empty() ? where_ : fmt::format("{}, field \"{}\"", where_, field);
    throw CatalogueFileError(fmt::format("Invalid catalogue file \"{}\": {}: {}", source_, at, problem));
  }

  // The field, or nullptr when the record does not have it.
  [[nodiscard]] const Json* Optional(std::string_view name) const {
    const auto it = record_.find(name);
    // A key written with null counts as present: "status": null is refused as not being an object,
    // not read as a dock without a status.
    return it == record_.end() ? nullptr : &*it;
  }

  [[nodiscard]] const Json& Field(std::string_view name) const {
    const auto it = record_.find(name);
    if (it == record_.end()) Fail(name, "missing");
    return *it;
  }

  [[nodiscard]] std::string Text(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_string()) Fail(name, "expected a text");
    // The type check has to come first, since get_ref on another type throws the library's own
    // exception, which names neither record nor field. The size is in bytes, so an accented letter
    // counts as two or more; exactly kMaxTextBytes still passes.
    if (value.get_ref<const std::string&>().size() > limits::kMaxTextBytes) {
      Fail(name, fmt::format("the text is longer than {} bytes", limits::kMaxTextBytes));
    }
    return value.get<std::string>();
  }

  [[nodiscard]] bool Boolean(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_boolean()) Fail(name, "expected true or false");
    return value.get<bool>();
  }

  [[nodiscard]] int32_t Integer(std::string_view name) const {
    const Json& value = Field(name);
    // A number written with a fraction or an exponent is held as floating point, so 3.0 is refused
    // here as well as 3.5.
    if (!value.is_number_integer()) Fail(name, "expected an integer");
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // The parser keeps non-negative integers as unsigned, so these are compared unsigned:
    // 18446744073709551615 read as int64_t would be -1 and pass the signed test.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
                             : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
    if (!inRange) Fail(name, "the integer is out of range");
    return static_cast<int32_t>(value.get<int64_t>());
  }

  [[nodiscard]] float Number(std::string_view name) const { return NumberOf(Field(name), name); }

  [[nodiscard]] engine::Vec2 Position(std::string_view name) const {
    const Json& value = Field(name);
    // Both keys must be known to exist before the lookups below, because operator[] on a const
    // object has no defined result for a missing key.
    if (!value.is_object() || !value.contains("x") || !value.contains("y")) {
      Fail(name, "expected {\"x\": longitude, \"y\": latitude}");
    }
    const float longitude = NumberOf(value["x"], fmt::format("{}.x", name));
    const float latitude = NumberOf(value["y"], fmt::format("{}.y", name));
    // The bounds themselves are allowed: 180 and -180 both pass, as do the poles at 90 and -90.
    if (longitude < -180.0F || longitude > 180.0F) Fail(name, fmt::format("longitude {} is out of range", longitude));
    if (latitude < -90.0F || latitude > 90.0F) Fail(name, fmt::format("latitude {} is out of range", latitude));
    return {longitude, latitude};
  }

  template <class E>
  [[nodiscard]] E Enum(std::string_view name) const {
    return EnumOf<E>(Field(name), name);
  }

  template <class E>
  [[nodiscard]] std::vector<E> EnumList(std::string_view name) const {
    // More names than the enumeration has can only repeat them.
    const Json& list = Array(name, API::EnumNames<E>::names.size());
    std::vector<E> values;
    for (std::size_t i = 0; i < list.size(); ++i) values.push_back(EnumOf<E>(list[i], fmt::format("{}[{}]", name, i)));
    return values;
  }

  // A text in the app's languages: known language codes only, none empty, and (when `complete`)
  // one in each required language.
  [[nodiscard]] LocalText Local(std::string_view name, bool complete) const {
    return LocalOf(Field(name), name, complete);
  }

  // "source" and "date" (or the names given): an http or https address and the date its page shows.
  [[nodiscard]] API::Source SourceOf(std::string_view addressField, std::string_view dateField) const {
    // Both fields go through Text, so an address without a date fails as missing, and the other
    // way round. The braces evaluate left to right, so the address is reported first.
    API::Source source{Text(addressField), Text(dateField)};
    if (!API::IsSourceAddress(source.address))
      Fail(addressField, "expected an http:// or https:// address with a host");
    if (!API::IsSourceDate(source.date))
      Fail(dateField, "expected the date the source shows: YYYY, YYYY-MM or YYYY-MM-DD");
    return source;
  }

  // Unknown languages, values that are not texts and overlong texts fail in either mode. With
  // complete set, an empty text in any language given also fails, and so does the absence of a
  // required language; without it, {"pt": ""} is accepted.
  [[nodiscard]] LocalText LocalOf(const Json& value, std::string_view field, bool complete) const {
    if (!value.is_object()) Fail(field, "expected one text per language, e.g. {\"pt\": ..., \"en\": ...}");
    LocalText text;
    for (const auto& [language, words] : value.items()) {
      if (!IsAppLanguage(language)) Fail(field, fmt::format("\"{}\" is not a language of the app", language));
      if (!words.is_string()) Fail(field, fmt::format("the text in \"{}\" is not a text", language));
      if (words.get_ref<const std::string&>().size() > limits::kMaxTextBytes) {
        Fail(field, fmt::format("the text in \"{}\" is longer than {} bytes", language, limits::kMaxTextBytes));
      }
      if (complete && words.get<std::string>().empty())
        Fail(field, fmt::format("the text in \"{}\" is empty", language));
      text.byLanguage.emplace(language, words.get<std::string>());
    }
    for (const std::string_view language : kRequiredLanguages) {
      if (complete && !text.Has(language)) Fail(field, fmt::format("there is no text in \"{}\"", language));
    }
    return text;
  }

  // Checks the count before the caller reads an element, so an overlong list is refused without
  // building its records. A list of exactly `most` entries passes.
  [[nodiscard]] const Json& Array(std::string_view name, std::size_t most) const {
    const Json& value = Field(name);
    if (!value.is_array()) Fail(name, "expected an array");
    if (value.size() > most) Fail(name, fmt::format("more than {} entries", most));
    return value;
  }

 private:
  [[nodiscard]] float NumberOf(const Json& value, std::string_view field) const {
    if (!value.is_number()) Fail(field, "expected a number");
    // Numbers are parsed as double and narrowed here: 1e39 fits a double but becomes infinite as a
    // float, which the next check refuses.
    const auto number = value.get<float>();
    if (!std::isfinite(number)) Fail(field, "the number is out of range");
    return number;
  }

  template <class E>
  [[nodiscard]] E EnumOf(const Json& value, std::string_view field) const {
    if (!value.is_string()) Fail(field, "expected an enumerator name");
    const auto name = value.get<std::string>();
    const std::optional<E> parsed = API::FromName<E>(name);
    if (!parsed) Fail(field, fmt::format("unknown name \"{}\"", name));
    return *parsed;
  }

  const Json& record_;
  std::string where_;
  std::string_view source_;
};

// Fills the fields that every kind of place shares. All are required but the source pair.
void ReadPlace(const RecordReader& reader, API::Place& place) {
  place.id = reader.Integer("id");
  place.name = reader.Text("name");
  place.type = reader.Enum<API::PlaceType>("type");
  place.photo = reader.Text("photo");
  place.workingHours = reader.Text("workingHours");
  place.email = reader.Text("email");
  place.phone = reader.Text("phone");
  place.address = reader.Text("address");
  place.website = reader.Text("website");
  place.coordinatesGPS = reader.Position("coordinatesGPS");
  // Either key alone is enough to ask for the pair, so a half-written source is reported instead
  // of being dropped.
  if (reader.Optional("source") != nullptr || reader.Optional("sourceDate") != nullptr) {
    place.source = reader.SourceOf("source", "sourceDate");
  }
}

// Reads one array of places of a dock; `extra` reads the fields that only this kind has.
template <class P, class Extra>
std::vector<P> ReadPlaces(const RecordReader& dock, std::string_view field, std::string_view source, Extra extra) {
  const Json& list = dock.Array(field, limits::kMaxPlacesPerDock);
  std::vector<P> places;
  std::set<int32_t> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The path grows from the dock's own, giving for instance docks[1] "Porto B" > restaurants[0],
    // followed by the place's name.
    const RecordReader reader(list[i], fmt::format("{} > {}[{}]", dock.Where(), field, i), source);
    P place;
    ReadPlace(reader, place);
    extra(reader, place);
    if (!ids.insert(place.id).second) reader.Fail("id", fmt::format("id {} is used twice in this dock", place.id));
    places.push_back(std::move(place));
  }
  return places;
}

std::vector<API::DockPrices> ReadPrices(const RecordReader& dock, std::string_view source) {
  const Json& list = dock.Array("dockPrices", limits::kMaxPricesPerDock);
  std::vector<API::DockPrices> prices;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const RecordReader reader(list[i], fmt::format("{} > dockPrices[{}]", dock.Where(), i), source);
    // The values are given by position, so their order must match the members of DockPrices.
    prices.push_back({reader.Number("minBoatSize"), reader.Number("maxBoatSize"), reader.Number("price"),
                      reader.Boolean("eco")});
  }
  return prices;
}

std::optional<API::StatusFact> ReadStatus(const RecordReader& dock, std::string_view source) {
  const Json* status = dock.Optional("status");
  // Only an absent status is allowed. Once the key is there, its value, text, source and date are
  // all required.
  if (status == nullptr) return std::nullopt;
  const RecordReader reader(*status, dock.Where() + " > status", source);
  return API::StatusFact{reader.Enum<API::DockStatus>("value"), reader.Local("text", true),
                         reader.SourceOf("source", "date")};
}

std::vector<API::DockNote> ReadNotes(const RecordReader& dock, std::string_view source) {
  // Array would fail on a missing field, so the absent list is answered first; an empty array
  // gives the same result.
  if (dock.Optional("notes") == nullptr) return {};
  const Json& list = dock.Array("notes", limits::kMaxNotesPerDock);
  std::vector<API::DockNote> notes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const RecordReader reader(list[i], fmt::format("{} > notes[{}]", dock.Where(), i), source);
    notes.push_back(
        {reader.Enum<API::NoteTopic>("topic"), reader.Local("text", true), reader.SourceOf("source", "date")});
  }
  return notes;
}

// Reads a dock in a fixed order, so of several faults in one record the earliest in this order is
// the one reported.
API::Docks ReadDock(const Json& record, std::size_t position, std::string_view source) {
  const RecordReader reader(record, fmt::format("docks[{}]", position), source);
  API::Docks dock;
  dock.id = reader.Integer("id");
  // The negative test comes before the cast, which would turn -1 into a huge unsigned number. The
  // first dock must have id 0, the next 1, and so on, so reordering the file's docks means
  // renumbering them.
  if (dock.id < 0 || static_cast<std::size_t>(dock.id) != position) {
    reader.Fail("id", fmt::format("the id {} differs from the dock's position {}", dock.id, position));
  }
  dock.name = reader.Text("name");
  dock.mapImage = reader.Text("mapImage");
  dock.photo = reader.Text("photo");
  dock.email = reader.Text("email");
  dock.phone = reader.Text("phone");
  dock.address = reader.Text("address");
  dock.website = reader.Text("website");
  dock.coordinatesGPS = reader.Position("coordinatesGPS");
  dock.radio = reader.Text("radio");
  dock.coordinatesMaps = reader.Text("coordinatesMaps");
  dock.workingHours = reader.Text("workingHours");
  dock.isMainDock = reader.Boolean("isMainDock");
  dock.dockServices = reader.EnumList<API::DockServices>("dockServices");
  dock.dockPrices = ReadPrices(reader, source);
  dock.nauticalShops = ReadPlaces<API::NauticalShops>(reader, "nauticalShops", source, [](const auto&, auto&) {});
  dock.restaurants = ReadPlaces<API::Restaurants>(
      reader, "restaurants", source, [](const RecordReader& r, API::Restaurants& p) { p.price = r.Integer("price"); });
  dock.tourismCompanies = ReadPlaces<API::TourismCompanies>(
      reader, "tourismCompanies", source, [](const RecordReader& r, API::TourismCompanies& p) {
        p.activities = r.EnumList<API::TourismActivities>("activities");
      });
  // The fallback uses isMainDock, so that field must be read before this. A type that is written
  // wins over the fallback, and a misspelt one is a fault, not a reason to fall back.
  dock.type = reader.Optional("type") != nullptr ? reader.Enum<API::DockType>("type")
                                                 : (dock.isMainDock ? API::DockType::Marina : API::DockType::Harbour);
  dock.status = ReadStatus(reader, source);
  dock.notes = ReadNotes(reader, source);
  return dock;
}

// Follows the parser through the document, so a fault it finds in the text (a syntax error, a
// number too large for any field) is named by record and field as the readers above name theirs.
class ParsePosition {
 public:
  // Keeps a stack with one frame for each object or array still open. When the parser throws, the
  // stack stays as it was, and Where describes the place from it.
  bool Track(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        frames_.emplace_back().array = event == Json::parse_event_t::array_start;
        break;
      case Json::parse_event_t::key:
        if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::value:
        // The key test keeps other texts of the record out. The name is known only once the parser
        // has passed it, so a fault written before "name" is reported by position alone.
        if (!frames_.empty() && !frames_.back().array && frames_.back().key == "name" && parsed.is_string()) {
          frames_.back().name = parsed.get<std::string>();
        }
        Advance();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // The closed container was itself a value, so its frame is removed first and Advance then
        // counts it in the array around it.
        if (!frames_.empty()) frames_.pop_back();
        Advance();
        break;
    }
    // False would tell the parser to drop the value from the tree, so every event is accepted.
    return true;
  }

  // "docks[1] \"Porto B\" > dockPrices[0], field \"price\"", or "the file" before the first record.
  [[nodiscard]] std::string Where() const {
    // Walks from the outermost frame inwards. Steps into an array element that is an object extend
    // the record; the remaining keys make up the field.
    std::string record;
    std::string field;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      if (frame.array) continue;
      std::string part = frame.key;
      const bool element = i + 1 < frames_.size() && frames_[i + 1].array;
      if (element) part += fmt::format("[{}]", frames_[i + 1].index);
      if (element && i + 2 < frames_.size() && !frames_[i + 2].array) {
        // An element that is itself a record.
        record += (record.empty() ? "" : " > ") + part;
        // The name belongs to the element's own frame, two places further in: this object, its
        // array, then the element.
        if (!frames_[i + 2].name.empty()) record += fmt::format(" \"{}\"", frames_[i + 2].name);
        field.clear();
      } else if (!part.empty()) {
        // Nested objects are joined by a dot, as in coordinatesGPS.x, and an element that is no
        // record keeps its index, as in dockServices[1].
        field += (field.empty() ? "" : ".") + part;
      }
    }
    if (record.empty()) record = "the file";
    return field.empty() ? record : fmt::format("{}, field \"{}\"", record, field);
  }

 private:
  // One open object or array. An object uses key and name, an array uses index.
  struct Frame {
    bool array = false;
    std::string key;        // objects: the member being read
    std::size_t index = 0;  // arrays: the element being read
    std::string name;       // objects: their "name" text, once read
  };

  // A value ends: the array holding it moves to its next element.
  void Advance() {
    // Does nothing inside an object, where the next key event moves the position on. The index
    // starts at 0, so after two finished elements it is 2, the one being read.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
};

// Words the message as RecordReader::Fail does for the record "the file", for the edition's fields
// that are checked without a reader.
[[noreturn]] void FailEdition(std::string_view source, std::string_view field, std::string_view problem) {
  throw CatalogueFileError(
      fmt::format("Invalid catalogue file \"{}\": the file, field \"{}\": {}", source, field, problem));
}

// The edition's date is a whole day.
bool IsDate(const std::string& text) { return text.size() == 10 && API::IsSourceDate(text); }

// Each of the three facts may be absent and then keeps its default, but one that is present must
// be valid.
CatalogueEdition ReadEdition(const Json& root, std::string_view source) {
  CatalogueEdition edition;
  if (const auto version = root.find("version"); version != root.end()) {
    // An integer too large for int64_t turns negative in the conversion and fails the first
    // comparison; one merely above the int32_t range fails the second.
    if (!version->is_number_integer() || version->get<int64_t>() < 1 ||
        version->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      FailEdition(source, "version", "expected a whole number above 0");
    }
    edition.version = version->get<int>();
  }
  if (const auto date = root.find("date"); date != root.end()) {
    if (!date->is_string() || !IsDate(date->get<std::string>())) {
      FailEdition(source, "date", "expected a date written YYYY-MM-DD");
    }
    edition.date = date->get<std::string>();
  }
  // A note that is missing or empty in a required language reads; a publication needs it whole.
  if (root.contains("about")) edition.about = RecordReader(root, "the file", source).Local("about", false);
  return edition;
}

}  // namespace

std::string CatalogueEdition::About(std::string_view language) const { return about.In(language); }

// Collects every gap instead of stopping at the first. The date is tested for emptiness alone,
// since ReadEdition has already checked its form.
std::vector<std::string> PublicationProblems(const CatalogueEdition& edition) {
  std::vector<std::string> problems;
  if (edition.version < 1) problems.emplace_back("\"version\" is missing: a whole number above that of the catalogue in use");
  if (edition.date.empty()) problems.emplace_back("\"date\" is missing: the publication's date, YYYY-MM-DD");
  for (const std::string_view language : kRequiredLanguages) {
    // Looks in the map itself, because About falls back to another language and would hide the
    // missing one.
    const auto it = edition.about.byLanguage.find(language);
    if (it == edition.about.byLanguage.end() || it->second.empty()) {
      problems.push_back(fmt::format("\"about\" has no note in \"{}\"", language));
    }
  }
  return problems;
}

Catalogue ParseWholeCatalogue(std::string_view json, std::string_view source) {
  // Refused before parsing, so the tree is never built for an oversized text.
  if (json.size() > limits::kMaxCatalogueBytes) throw TooLargeError(source);
  Json root;
  // Declared outside the try block so that the handlers can still ask it where the parser stopped.
  ParsePosition position;
  try {
    root = Json::parse(json, [&position](int /*depth*/, Json::parse_event_t event, Json& parsed) {
      return position.Track(event, parsed);
    });
  } catch (const Json::out_of_range&) {
    // out_of_range derives from Json::exception, so its handler must stand before the general one.
    // It catches a number such as 1e400, which does not fit a double.
    throw CatalogueFileError(
        fmt::format("Invalid catalogue file \"{}\": {}: the number is out of range", source, position.Where()));
  } catch (const Json::exception& error) {
    throw CatalogueFileError(
        fmt::format("Invalid catalogue file \"{}\": {}: not valid JSON ({})", source, position.Where(), error.what()));
  }
  // Made before the edition is read, so a root that is not an object fails here with a clear
  // message.
  const RecordReader file(root, "the file", source);
  Catalogue catalogue{ReadEdition(root, source), {}};
  const Json& list = file.Array("docks", limits::kMaxDocks);
  catalogue.docks.reserve(list.size());
  // The index goes along as the position each dock's id must equal.
  for (std::size_t i = 0; i < list.size(); ++i) catalogue.docks.push_back(ReadDock(list[i], i, source));
  return catalogue;
}

// Opens in binary mode so that the bytes, and with them the size compared with the limit, are
// those of the file.
std::string ReadCatalogueText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) throw CatalogueFileError(fmt::format("Cannot read the catalogue file \"{}\"", file.string()));
  std::string text;
  std::array<char, 65536> chunk{};
  // The last block is usually short: read then reports failure although gcount holds the bytes it
  // got. The second condition keeps that tail, and the next round, with a count of 0, ends the
  // loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so an oversized file is given up at most 64 KiB past the limit.
    if (text.size() > limits::kMaxCatalogueBytes) throw TooLargeError(file.string());
  }
  // The loop ends the same way at the end of the file and on a read error; without this test a
  // text cut short would be returned as whole.
  if (in.bad()) throw CatalogueFileError(fmt::format("Cannot read the catalogue file \"{}\"", file.string()));
  return text;
}

Catalogue ReadCatalogue(const std::filesystem::path& file) {
  return ParseWholeCatalogue(ReadCatalogueText(file), file.string());
}

// Returns the error for the caller to throw, so both size checks give the same message. The shift
// by 20 turns bytes into MiB: 16777216 gives 16.
CatalogueFileError TooLargeError(std::string_view source) {
  return CatalogueFileError(fmt::format("Invalid catalogue file \"{}\": larger than {} MiB, the most the app reads",
                                        source, limits::kMaxCatalogueBytes >> 20U));
}

// The edition is still read and checked, so a faulty "version" or "date" fails here too.
std::vector<API::Docks> ParseCatalogue(std::string_view json, std::string_view source) {
  return ParseWholeCatalogue(json, source).docks;
}

}  // namespace catalogue
