#include "screens/PortraitChoice.hpp"

#include "app/MutedLibraryReports.hpp"
#include "app/Palette.hpp"
#include "fight/FighterDrawing.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Image.hpp>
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
    // A picture that can't be used is passed over without a word.
    const MutedLibraryReports muted;
    sf::Image image;
    if (!image.loadFromFile(path))
        return;
    sf::Texture newPreview;
    sf::Texture newPortrait;
    if (!newPreview.loadFromImage(image) || !newPortrait.loadFromImage(image))
        return;
    preview = std::move(newPreview);
    fighter.portraitTexture = std::move(newPortrait);
    fighter.hasPortrait = true;
    imageLoaded = true;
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
