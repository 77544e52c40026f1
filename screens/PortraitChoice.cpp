#include "screens/PortraitChoice.hpp"

#include "app/MutedLibraryReports.hpp"
#include "app/Palette.hpp"
#include "fight/FighterDrawing.hpp"
#include "screens/PictureFile.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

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
    const MutedLibraryReports muted;
    try {
        sf::Image image;
        {
            // Decoded from memory: the library's own file reading can spin for ever on a cut
            // JPEG. Read only once its header promises a picture that can become a texture.
            const std::optional<std::vector<std::uint8_t>> bytes =
                readPictureFile(path, sf::Texture::getMaximumSize());
            if (!bytes || !image.loadFromMemory(bytes->data(), bytes->size()))
                return;
        }
        sf::Texture newPreview;
        sf::Texture newPortrait;
        if (!newPreview.loadFromImage(image) || !newPortrait.loadFromImage(image))
            return;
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
