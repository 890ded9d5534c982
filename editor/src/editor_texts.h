// Every text the block editor shows, in one place, so captions, menu entries,
// dialog titles and message boxes stay consistent and are easy to find.
#pragma once

namespace kk::editor::texts {

inline constexpr const char* kApplicationTitle = "Kostkarka - Blocks editor";
inline constexpr const char* kWindowTitle = "Blocks editor";
inline constexpr const char* kNoname = "Noname";

inline constexpr const char* kNew = "New";
inline constexpr const char* kCreateRandom = "Create random";
inline constexpr const char* kAdd = "Add";
inline constexpr const char* kUpdate = "Update";
inline constexpr const char* kDelete = "Delete";
inline constexpr const char* kCenter = "Center";
inline constexpr const char* kChance = "Chance to pick this block";
// The level slider's hint was never translated and stays as it is.
inline constexpr const char* kLevelHint = "Wybrany poziom";

inline constexpr const char* kMenuFile = "&File";
inline constexpr const char* kMenuNewSet = "New blocks set";
inline constexpr const char* kMenuSaveSet = "Save blocks set";
inline constexpr const char* kMenuOpenSet = "Open blocks set";
inline constexpr const char* kMenuExit = "Exit";
inline constexpr const char* kMenuHelp = "&Help";
inline constexpr const char* kMenuAbout = "About";

inline constexpr const char* kSaveDialogTitle = "Save blocks set";
inline constexpr const char* kOpenDialogTitle = "Open blocks set";
inline constexpr const char* kFileFilter = "Blocks set (*.zkloc)";
inline constexpr const char* kDefaultSuffix = "zkloc";

inline constexpr const char* kQuestionCaption = "Question";
inline constexpr const char* kUnsavedChanges = "You have unsaved changes. Do you want to save?";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kSetEmpty = "Blocks set is empty!";
// %1 is the reason, such as "block 2 has no cube".
inline constexpr const char* kSetUnplayable = "The game cannot play this blocks set: %1.";
// The two failure texts keep their long-standing wording, typo included, since
// users and their notes know them by it.
inline constexpr const char* kSaveFailed = "An error occured who;e saving the file!";
inline constexpr const char* kOpenFailed = "An error occured who;e opening the file!";

// Said once a run, after a set is saved outside the folder the game reads;
// %1 is that folder.
inline constexpr const char* kInformationCaption = "Information";
inline constexpr const char* kGameReadsSetsFrom =
    "The game reads blocks sets only from its folder Klocki:\n%1\n"
    "Save the set there to play it.";

inline constexpr const char* kAboutCaption = "Kostkarka - Blocks editor: About...";
inline constexpr const char* kVersionWord = "version";
inline constexpr const char* kCredit = "Kostkarka block-set editor.\n"
                                       "Made by the Kostkarka project; free to use and share.";
inline constexpr const char* kLinks[4] = {
    "https://kostkarka.example.org/",
    "https://kostkarka.example.org/blocks/",
    "https://kostkarka.example.org/download/",
    "mailto:kostkarka@example.org",
};
inline constexpr const char* kOk = "OK";

} // namespace kk::editor::texts
