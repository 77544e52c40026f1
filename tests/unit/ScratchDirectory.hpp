#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// The game opens its assets relative to the working directory, so a case that loads them runs
// in a directory of its own: with an empty assets/, a copy of the game's assets, or none.
class ScratchDirectory {
public:
    enum class Assets { Empty, Copied, Missing };

    explicit ScratchDirectory(Assets assets)
        : previous(std::filesystem::current_path()),
          path(std::filesystem::temp_directory_path() /
               ("punching-game-test-" + std::to_string(std::random_device{}()))) {
        namespace fs = std::filesystem;
        fs::create_directories(path);
        if (assets == Assets::Empty)
            fs::create_directories(path / "assets");
        else if (assets == Assets::Copied)
            fs::copy(fs::path(__FILE__).parent_path() / "../../assets", path / "assets",
                     fs::copy_options::recursive);
        fs::current_path(path);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};
