// What one edition of the catalogue may hold. The loader refuses a file past any of these limits,
// so the shipped catalogue, a stored update, a download and the publisher's checker
// (tools/catalogue_check) are held to the same ones.
//
// The dock count follows from the frame rate the app keeps (60 frames a second, 16.7 ms a frame):
// with 1 000 docks a search keystroke redraws the map's pointers in about a sixth of a frame and
// the dock list opens in under one frame (bench/screens_bench.cpp, BM_MapDrawScene and
// BM_OpenDockList: 40 and 23 times their cost with the 17 docks of today's catalogue), while
// 10 000 docks take 5 and 7 frames, a stall at every keystroke and every opening of the list. The region
// has a few dozen harbours, so the limit leaves room to grow well past them. The other limits keep
// one dock's page and its place lists of the same order as the dock list, and every text to what a
// screen can show; the file's size bounds the rest.
//
// A field added to the records is held to kMaxTextBytes when it is a text (every text goes through
// the loader's one text reader); a new list needs its own count here.
#pragma once

#include <cstddef>

namespace catalogue::limits {

// The file as downloaded, stored or checked.
inline constexpr std::size_t kMaxCatalogueBytes = 16U << 20U;
inline constexpr std::size_t kMaxDocks = 1000;
// Of each kind (nautical shops, restaurants, tourism companies) in one dock.
inline constexpr std::size_t kMaxPlacesPerDock = 200;
inline constexpr std::size_t kMaxPricesPerDock = 100;
// Sourced notes on a dock's page, each a card of its own.
inline constexpr std::size_t kMaxNotesPerDock = 50;
// In UTF-8 bytes: any one text of a record (a name, a contact, working hours, a picture's path, a
// note in one language) or of the edition's note.
inline constexpr std::size_t kMaxTextBytes = 4096;

}  // namespace catalogue::limits
