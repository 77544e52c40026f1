// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/PortraitChoice.hpp"

#include "core/MutedLibraryReports.hpp"
#include "core/Palette.hpp"
#include "pictures/PictureFile.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <new>
#include <optional>
#include <utility>

void choosePortrait(sf::Texture& preview, bool& imageLoaded, Fighter& fighter,
                    const DialogOwner& owner) {
    const std::filesystem::path path = chooseImageFile(owner);
    if (path.empty())
        return;
    loadPortrait(path, preview, imageLoaded, fighter);
}

void loadPortrait(const std::filesystem::path& path, sf::Texture& preview, bool& imageLoaded,
                  Fighter& fighter) {
    // A picture that can't be used is passed over without a word. One that would need more
    // memory than there is counts as one that can't be used: the game plays on without it.
    // The textures could only fail to be made, and then the library would report it.
    const MutedLibraryReports muted;
    try {
        const std::optional<Picture> picture =
            loadPictureFile(path, sf::Texture::getMaximumSize(), PortraitSide);
        if (!picture)
            return;
        sf::Texture newPreview;
        sf::Texture newPortrait;
        if (!newPreview.resize(picture->size) || !newPortrait.resize(picture->size))
            return;
        newPreview.update(picture->pixels.data());
        newPortrait.update(picture->pixels.data());
        preview = std::move(newPreview);
        fighter.portraitTexture = std::move(newPortrait);
        fighter.hasPortrait = true;
        imageLoaded = true;
    } catch (const std::bad_alloc&) {
        // Passed over like any other picture that fails to load.
    }
}

void drawPortraitPreview(sf::RenderTarget& target, const sf::Texture* texture, bool loaded,
                         sf::Vector2f position) {
    sf::CircleShape circle(PreviewRadius, CirclePointCount);
    circle.setPosition(position);
    if (loaded && texture != nullptr) {
        circle.setTexture(texture);
        circle.setTextureRect(squareCropRect(texture->getSize()));
    } else {
        circle.setFillColor(SkinTone);
    }
    target.draw(circle, sf::RenderStates::Default);
}
