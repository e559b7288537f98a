/*
 * Returns the shop, built with its default layout, as a menu screen.
 */
#include "scenes/shop_screen_builder.hpp"

#include "scenes/shop_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_shop_screen() {
    return build_shop();
}
