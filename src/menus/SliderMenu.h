#pragma once
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

class Canvas;
class Image;
class RectTransform;
class Scrollbar;

// A horizontal carousel that snaps to one slide at a time, enlarges the slide
// in view and publishes its index (the store's weapon cards).
class SliderMenu : public Component {
public:
    static inline int currentweapon = 0;

    std::vector<Ref<GameObject>> LevelThumbnails;
    Ref<RectTransform> ScrollContent;
    Ref<Scrollbar> HorizontalScrollBar;
    bool Enable_Show_ScrollBar = true;
    float Element_Width = 0;
    float Element_Height = 0;
    float Element_Margin = 0;
    float Element_Scale = 1;
    float Transition_In = 0;
    float Transition_Out = 0;
    bool DesktopPlatform = false;
    float k = 0;
    bool ButtonClicked = false;
    float n = 0;
    float ScrollSteps = 0;
    std::string SlidesNamePrefix = "Button 0";
    Ref<Canvas> YourCanvas;
    int SlidesInView = 1;
    bool ShowButtons = true;
    Sprite ButtonSprite;
    Ref<Image> Background;
    Color PreviousSlideColor;
    Color ActiveSlideColor;
    Color NextSlideColor;

    void start() override;
    void update() override;

    void NextButton();
    void PreviousButton();
    void ContentDrag();
    // Puts slide i (clamped to the slides there are) in view at once.
    void showSlide(int i);

    static void reflect(Reflect<SliderMenu>& r);

private:
    int slideCount() const { return static_cast<int>(LevelThumbnails.size()); }
    float slotWidth() const { return Element_Width + 2 * Element_Margin; }
    // The slide whose window of scroll positions holds v, or -1.
    int slideAt(float v) const;
    float easeToSlide(float v) const;
    void layOutSlides();
    void highlight(int inView);
    void followScrollValue(float v);
};

}  // namespace hp
