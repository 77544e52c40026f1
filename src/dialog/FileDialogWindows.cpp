// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "dialog/FileDialog.hpp"

#include <array>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The dialog's header relies on the types that windows.h declares, so it must come second.
#include <commdlg.h>

std::filesystem::path chooseImageFile(const DialogOwner& owner) {
    // The wide dialog, so that names outside the ANSI code page come back intact.
    std::array<wchar_t, MAX_PATH> fileName{};
    static constexpr wchar_t Filter[] = L"Image Files\0*.png;*.jpg;*.jpeg;*.bmp\0All Files\0*.*\0";

    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    // Windows disables the owner while the dialog is open, so what the player aims at the game
    // meanwhile never reaches it.
    request.hwndOwner = owner.window;
    request.lpstrFilter = Filter;
    request.nFilterIndex = 1;
    request.lpstrFile = fileName.data();
    request.nMaxFile = static_cast<DWORD>(fileName.size());
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

    if (GetOpenFileNameW(&request) == 0)
        return {};
    return std::filesystem::path(fileName.data());
}
