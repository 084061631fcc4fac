// What sailors and sources say about the dock on its page. At the top of the page (under the
// name), a closed or ruined dock says so in a red banner. Further down, the "From sailors and
// sources" card: the status first, then the notes topic by topic (radio, berths, approach, ...),
// each ending with its source's host and year ("noonsite.com, 2021", or "reported 2016" once
// more than five years old); a tap on the source opens its page. A dock without facts shows no card.
// Texts follow the interface's language, falling back to English and then Portuguese.
#pragma once

#include <string>
#include <vector>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/prefab.h"

namespace screens {

// One fact of the card: an optional caption (the topic, or the status word), the text, the source.
class SourcedFactRow : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  engine::Text* caption = nullptr;
  engine::Text* text = nullptr;
  engine::Text* source = nullptr;
  engine::Button* sourceButton = nullptr;
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  std::string address;

  // An empty caption hides it.
  void Show(const std::string& captionText, const catalogue::LocalText& fact, const catalogue::API::Source& from,
            int thisYear);
  // Opens the source's page (http or https only).
  void Press_Source();
};

class SourcedFacts : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  engine::Node* banner = nullptr;
  engine::Text* bannerText = nullptr;
  // The card and the stack its rows go into.
  engine::Node* card = nullptr;
  engine::Node* rows = nullptr;
  Prefab<SourcedFactRow> rowPrefab;
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  std::vector<SourcedFactRow*> list_Rows;

  void Draw(const catalogue::API::Docks& dock);

 private:
  void Clear_Rows();
};

}  // namespace screens
