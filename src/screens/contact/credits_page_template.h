// The credits page of the contact and settings screen: over the whole screen, a bar with the back
// button and the title, then a scrolling list of the app's own licence and of every library, font
// and data set it links or ships (name and version, licence, copyright), grouped under translated
// headings. It starts closed; ContactMenu opens and closes it.
#pragma once

#include <string>

#include "engine/node.h"
#include "services/credits.h"
#include "skin/ui_data.h"

namespace screens {

class ContactMenu;

// Builds the page under root and hands it to the menu as its creditsPanel.
void AddCreditsPage(engine::Node& root, const skin::UIData& skin, const services::Credits& credits,
                    const std::string& version, ContactMenu& menu);

}  // namespace screens
