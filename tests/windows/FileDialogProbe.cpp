// Links the Windows open-file dialog into a program, so that a cross build proves it resolves.
#include "screens/FileDialog.hpp"

int main() {
    return chooseImageFile().empty() ? 0 : 1;
}
