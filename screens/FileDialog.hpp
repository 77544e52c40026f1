#pragma once

#include <filesystem>

// Shows the system's open-file dialog for a picture, modally. Returns the chosen file's full
// path exactly as the file system names it, or an empty path when the player cancelled or the
// dialog could not be shown.
std::filesystem::path chooseImageFile();
