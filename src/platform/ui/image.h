#pragma once
#include "platform/assets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/property.h"

namespace hp {

// How a filled image shows its fill amount; none draws the whole sprite.
enum class FillMethod { none, horizontal, vertical, radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> list[] = {{"none", FillMethod::none},
                                                                       {"horizontal", FillMethod::horizontal},
                                                                       {"vertical", FillMethod::vertical},
                                                                       {"radial", FillMethod::radial}};
};

// A sprite on a canvas: bars, icons, backgrounds.
class Image : public Graphic {
public:
    Sprite sprite;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::none;
    Property<Image, float> fillAmount{this, &Image::setFillAmount, 1.0f};  // every write is clamped to 0..1

    static void reflect(Reflect<Image>& r);

private:
    void setFillAmount(float amount);
};

}  // namespace hp
