#include "scenes/shop_screen_builder.hpp"

#include "scenes/menu_screen_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_shop_screen() {
    return build_menu_screen("Shop", quorvel::MenuScreen::Side::Below, "shop_title", "CosmeticShop");
}
