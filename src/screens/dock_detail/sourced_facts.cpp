/*
 * Fills the dock page's banner and its card of facts from one dock record. Draw is the entry
 * point: it sets the banner, throws away the old rows and builds new ones from the row prefab, and
 * each row's Show writes the texts and keeps the address that a later press opens.
 */
#include "screens/dock_detail/sourced_facts.h"

#include "engine/runtime.h"
#include "screens/common/sourced_text.h"
#include "services/utils.h"

namespace screens {

namespace API = catalogue::API;

void SourcedFactRow::RequireLinks(engine::LinkCheck& check) const {
  check.Require("caption", caption)
      .Require("text", text)
      .Require("source", source)
      .Require("sourceButton", sourceButton);
}

void SourcedFactRow::Show(const std::string& captionText, const catalogue::LocalText& fact, const API::Source& from,
                          int thisYear) {
  caption->SetText(captionText);
  // Hiding the node, not just emptying its text, keeps a row without a caption from holding a
  // blank line.
  caption->GetNode().SetActive(!captionText.empty());
  text->SetText(fact.In(sourced::InterfaceLanguage()));
  source->SetText(sourced::SourceLine(from, thisYear));
  address = from.address;
}

void SourcedFactRow::Press_Source() { services::Utils::OpenURL(GetRuntime().GetPlatform(), address); }

void SourcedFacts::RequireLinks(engine::LinkCheck& check) const {
  check.Require("banner", banner)
      .Require("bannerText", bannerText)
      .Require("card", card)
      .Require("rows", rows)
      .Require("rowPrefab", rowPrefab);
}

// The nodes go first, since the list holds the only pointers used to reach them; clearing it then
// leaves none dangling for the next Draw.
void SourcedFacts::Clear_Rows() {
  for (SourcedFactRow* row : list_Rows) row->GetNode().Destroy();
  list_Rows.clear();
}

void SourcedFacts::Draw(const API::Docks& dock) {
  const std::string_view language = sourced::InterfaceLanguage();
  banner->SetActive(dock.OutOfUse());
  // The status is read without a check of its own, so OutOfUse must be true only for a dock that
  // has one.
  if (dock.OutOfUse()) {
    bannerText->SetText(sourced::StatusWord(dock.status->value) + ": " + dock.status->text.In(language));
  }

  Clear_Rows();
  card->SetActive(dock.status.has_value() || !dock.notes.empty());
  const int thisYear = sourced::ThisYear(GetRuntime().GetPlatform());
  const auto add = [&](const std::string& caption, const catalogue::LocalText& text, const API::Source& source) {
    SourcedFactRow& row = rowPrefab.Instantiate(*rows);
    row.Show(caption, text, source, thisYear);
    list_Rows.push_back(&row);
  };
  if (dock.status) add(sourced::StatusWord(dock.status->value), dock.status->text, dock.status->source);
  // Topic by topic, each topic's caption once, its notes in the catalogue's order.
  for (const API::NoteTopic topic : API::AllValues<API::NoteTopic>()) {
    // Starts afresh for each topic. Two radio notes give one row with the radio caption and one
    // with an empty caption; a topic without notes adds no row.
    bool first = true;
    for (const API::DockNote& note : dock.notes) {
      if (note.topic != topic) continue;
      add(first ? sourced::TopicCaption(topic) : std::string(), note.text, note.source);
      first = false;
    }
  }
}

}  // namespace screens
