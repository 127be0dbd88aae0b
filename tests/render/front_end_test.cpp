// The front-end in a window on the tests' own display: what it draws, and
// the console's window ops.
#include "render/front_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/ads/ad_simulation.h"
#include "platform/ads/mobile_ads_interstitial_ad.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render/png_picture.h"
#include "render/xvfb_display.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

// Draws scenes, UI and an ad in a real window and judges them by the colours of single pixels. The
// fixture opens the window on a virtual display, and its frame() takes input, runs one engine
// frame, writes a screenshot and reads it back. Tests build objects with canvas() and panel(),
// then look up points with centred() and compare them with near(), which ignores alpha and by
// default allows 3 of 255 steps per channel. The redraw test counts the frames shown instead.
// Window size and sky are process-wide, so they are put back after use. The last test runs the
// console without a window.
bool near(glm::vec4 a, glm::vec4 b, float tolerance = 3.0f / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The front-end comes from the engine's services, so the fixture keeps a plain pointer and doesn't
// delete it.
struct InAWindow : ::testing::Test {
    Engine engine;
    FrontEnd* frontEnd = nullptr;
    // The random number keeps test processes running side by side from overwriting one another's
    // screenshot.
    fs::path shotFile = fs::temp_directory_path() / ("hp-shot-" + std::to_string(std::random_device{}()) + ".png");

    void SetUp() override {
        // The display has to be there before open puts a window on it.
        testing::XvfbDisplay::shared();
        WindowOptions options;
        options.generatedDir = HP_GENERATED_DIR;
        frontEnd = &engine.service<FrontEnd>();
        frontEnd->open(options, true);
    }
    void TearDown() override {
        // Tests that take no screenshot leave no file, and remove accepts that.
        fs::remove(shotFile);
        Screen::setSize(1280, 720);  // the window set the process-wide screen size
    }

    // Each call advances the engine by a sixtieth of a second and overwrites the same file, so
    // compare pictures through the returned values.
    testing::PngPicture frame() {
        frontEnd->takeInput();
        engine.frame(1.0f / 60);
        frontEnd->screenshot(shotFile);
        return testing::PngPicture::read(shotFile);
    }

    // A plain rectangle on a canvas, its centre `offset` from the screen's.
    GameObject* panel(GameObject* canvas, const char* name, glm::vec2 offset, Color color, std::string sprite = "") {
        GameObject* o = engine.create(name, canvas);
        auto* rect = o->addComponent<RectTransform>();
        // Reaches 100 to either side of the centre and 50 above and below; the sample points in
        // the tests rely on this.
        rect->sizeDelta = {200, 100};
        rect->anchoredPosition = offset;
        auto* image = o->addComponent<Image>();
        image->color = color;
        image->sprite.name = std::move(sprite);
        return o;
    }
    GameObject* canvas() {
        GameObject* c = engine.create("Canvas");
        c->addComponent<Canvas>();
        return c;
    }
};

// Pixel of the screenshot at a point `offset` from the centre (y up).
glm::vec4 centred(const testing::PngPicture& p, glm::vec2 offset) {
    // Picture rows run downwards, so y is subtracted: in a 1280 by 720 picture the offset (-400,
    // 200) is pixel (240, 160).
    return p.at(p.width / 2 + static_cast<int>(offset.x), p.height / 2 - static_cast<int>(offset.y));
}

TEST_F(InAWindow, ButtonsLookPressableOrGreyedAndAMissingSpriteIsATintedRectangle) {
    GameObject* ui = canvas();
    // Made first so the other panels lie over it, and grey so that a shadow shows against it.
    panel(ui, "Backdrop", {0, 0}, {0.5f, 0.5f, 0.5f, 1})->getComponent<RectTransform>()->sizeDelta = {2000, 2000};
    const Color blue{0.2f, 0.6f, 0.9f, 1};
    panel(ui, "Live", {-400, 0}, blue)->addComponent<Button>();
    panel(ui, "Dead", {0, 0}, blue)->addComponent<Button>()->interactable = false;
    panel(ui, "Lost", {400, 0}, {0.9f, 0.1f, 0.1f, 1}, "no_such_sprite");
    // Only lines logged after this point count, whatever earlier tests wrote.
    const std::uint64_t logBefore = processLog().lastNumber();

    const testing::PngPicture shot = frame();
    EXPECT_TRUE(near(centred(shot, {-400, 0}), {0.2f, 0.6f, 0.9f, 1}));
    const glm::vec4 dead = centred(shot, {0, 0});
    // The button's own colour has red 0.2 and blue 0.9, so nearly equal channels show that the
    // tint is gone.
    EXPECT_NEAR(dead.r, dead.b, 0.02f) << "a button that cannot be pressed is grey";
    EXPECT_LT(dead.r, 0.4f) << "and darker";
    // The panel ends 50 below the centre, so -53 is just under its edge, where a shadow falls, and
    // -75 is plain backdrop.
    EXPECT_FALSE(near(centred(shot, {-400, -53}), centred(shot, {-400, -75}))) << "a live button casts a shadow";
    EXPECT_TRUE(near(centred(shot, {0, -53}), centred(shot, {0, -75}))) << "a greyed one does not";
    EXPECT_TRUE(near(centred(shot, {400, 0}), {0.9f, 0.1f, 0.1f, 1}));

    // A second frame gives the message a chance to repeat; the count over both must stay 1.
    frame();
    int told = 0;
    for (const Log::Line& line : processLog().since(logBefore))
        told += line.text.find("no sprite \"no_such_sprite\"") != std::string::npos;
    EXPECT_EQ(told, 1) << "a missing sprite is told once";
}

TEST_F(InAWindow, FilledImagesShowTheirShareAndSpritesComeFromTheAtlas) {
    GameObject* ui = canvas();
    auto* bar = panel(ui, "Bar", {-300, 0}, {0, 1, 0, 1})->getComponent<Image>();
    // The bar spans -400 to -200, so half of it ends at -300: -340 is filled and -260 is not.
    bar->fillMethod = FillMethod::horizontal;
    bar->fillAmount = 0.5f;
    panel(ui, "Pictured", {300, 0}, Color::white(), "white");
    const testing::PngPicture shot = frame();
    EXPECT_TRUE(near(centred(shot, {-340, 0}), {0, 1, 0, 1}));
    EXPECT_FALSE(near(centred(shot, {-260, 0}), {0, 1, 0, 1})) << "the unfilled half is not drawn";
    EXPECT_TRUE(near(centred(shot, {300, 0}), {1, 1, 1, 1})) << "the atlas's white sprite";
}

// A frame is drawn again only when something it shows changed: the scene, the UI or the window.
TEST_F(InAWindow, AFrameLikeTheOneOnScreenIsNotDrawnAgain) {
    GameObject* eye = engine.create("Eye");
    eye->tag = "MainCamera";
    eye->addComponent<Camera>();
    GameObject* box = engine.create("Box");
    box->transform().setPosition({0, 0, 5});
    box->addComponent<Renderer>();
    Image* badge = panel(canvas(), "Badge", {0, 0}, Color{0, 0, 1, 1})->getComponent<Image>();
    // The sky is shared by the whole process and restored on the last line. The EXPECT checks let
    // the test run on to it after a failure, which an ASSERT would not.
    const SkyMaterial saved = RenderSettings::skybox;
    // Makes one change, runs a whole frame and returns the running count of frames shown. A change
    // therefore adds one, and an empty change adds nothing.
    const auto shownAfter = [&](const std::function<void()>& change) {
        change();
        frontEnd->takeInput();
        engine.frame(1.0f / 60);
        frontEnd->drawFrame();
        return frontEnd->framesShown();
    };
    // The first frame sets the baseline, so the test doesn't depend on how many frames opening the
    // window showed.
    const int first = shownAfter([] {});
    EXPECT_EQ(shownAfter([] {}), first) << "nothing changed";
    EXPECT_EQ(shownAfter([&] { box->transform().setPosition({0, 0.5f, 5}); }), first + 1);
    EXPECT_EQ(shownAfter([&] { badge->color = Color{1, 0, 0, 1}; }), first + 2);
    EXPECT_EQ(shownAfter([&] { RenderSettings::skybox.top = Color{0.1f, 0.1f, 0.1f, 1}; }), first + 3);
    EXPECT_EQ(shownAfter([&] { frontEnd->resize({800, 600}); }), first + 4);
    // The resize must cost one frame only; the next unchanged one leaves the count alone.
    EXPECT_EQ(shownAfter([] {}), first + 4);
    RenderSettings::skybox = saved;
}

// Without a scene only the part of the screen where the UI changed is drawn
// again: a moved panel leaves no copy behind, and what did not move stays.
TEST_F(InAWindow, AMenuFrameDrawsAgainWhereItsUiChanged) {
    // Pictures from the atlas and plain rectangles alternate, so each piece is a draw command of its own.
    GameObject* menu = canvas();
    GameObject* backdrop = panel(menu, "Backdrop", {0, 0}, Color{0.2f, 0.3f, 0.4f, 1}, "white");
    backdrop->getComponent<RectTransform>()->sizeDelta = {1280, 720};
    panel(menu, "Still", {-400, 200}, Color{0, 1, 0, 1});
    GameObject* card = panel(menu, "Card", {0, 0}, Color{1, 0, 0, 1}, "white");
    EXPECT_TRUE(near(centred(frame(), {0, 0}), {1, 0, 0, 1}));

    // The card now covers 200 to 400 across and -200 to -100 up, clear of both its old place and
    // the still panel.
    card->getComponent<RectTransform>()->anchoredPosition = {300, -150};
    testing::PngPicture shot = frame();
    EXPECT_TRUE(near(centred(shot, {0, 0}), {0.2f, 0.3f, 0.4f, 1})) << "the backdrop where the card was";
    EXPECT_TRUE(near(centred(shot, {300, -150}), {1, 0, 0, 1})) << "the card where it went";
    EXPECT_TRUE(near(centred(shot, {-400, 200}), {0, 1, 0, 1})) << "the still panel kept";

    // Half white over the backdrop gives 0.5 + 0.5 * 0.2 = 0.6 red. Blending twice would give 0.8,
    // and blending over the old red card 1.0.
    card->getComponent<Image>()->color = Color{1, 1, 1, 0.5f};
    shot = frame();
    EXPECT_TRUE(near(centred(shot, {300, -150}), {0.6f, 0.65f, 0.7f, 1}, 0.02f)) << "blended over the backdrop once";
    EXPECT_TRUE(near(centred(shot, {-400, 200}), {0, 1, 0, 1}));
}

TEST_F(InAWindow, TheSceneIsSeenThroughTheMainCameraUnderItsSky) {
    const SkyMaterial saved = RenderSettings::skybox;
    // Top and horizon differ strongly in red, 0.1 against 0.9, so one pixel tells which of them
    // was drawn.
    RenderSettings::skybox.top = {0.1f, 0.2f, 0.7f, 1};
    RenderSettings::skybox.horizon = {0.9f, 0.9f, 0.8f, 1};
    GameObject* eye = engine.create("Eye");
    eye->tag = "MainCamera";
    eye->addComponent<Camera>();
    GameObject* box = engine.create("Box");
    box->transform().setPosition({0, 0, 5});
    auto* renderer = box->addComponent<Renderer>();
    renderer->material().color = {1, 0, 0, 1};

    testing::PngPicture shot = frame();
    const glm::vec4 middle = centred(shot, {0, 0});
    EXPECT_GT(middle.r, 0.5f);
    EXPECT_LT(middle.g, 0.1f) << "the box's lit colour";
    // Row 0 is the top edge of the picture.
    const glm::vec4 top = shot.at(shot.width / 2, 0);
    EXPECT_LT(top.r, 0.5f) << "the sky's top colour above";
    EXPECT_GT(top.b, top.r);

    // A negative scale on one axis reverses the winding of the triangles, so culling that ignores
    // it would drop the near face and show the far one.
    box->transform().setLocalScale({-1, 1, 1});  // inside out: its near face must still be the one shown
    EXPECT_GT(centred(frame(), {0, 0}).r, 0.5f) << "a mirrored box shows its lit near face";

    renderer->setEnabled(false);
    shot = frame();
    // With the box gone, the level camera looks straight at the horizon colour.
    EXPECT_TRUE(near(centred(shot, {0, 0}), {0.9f, 0.9f, 0.8f, 1}, 0.03f)) << "a disabled renderer is not drawn";
    RenderSettings::skybox = saved;
}

TEST_F(InAWindow, AWorldSpaceCanvasFloatsAtItsPlaceFacingTheCamera) {
    GameObject* eye = engine.create("Eye");
    eye->tag = "MainCamera";
    eye->addComponent<Camera>();
    GameObject* bar = engine.create("HealthCanvas");
    bar->transform().setPosition({0, 0, 10});
    bar->transform().setLocalScale(glm::vec3(0.01f));
    bar->addComponent<Canvas>()->renderMode = RenderMode::worldSpace;
    bar->addComponent<RectTransform>()->sizeDelta = {100, 20};  // 1 by 0.2 units, 62 by 12 pixels at 10 units
    GameObject* fill = engine.create("Fill", bar);
    auto* rect = fill->addComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the fill over the whole bar.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    fill->addComponent<Image>()->color = {0, 1, 0, 1};

    const testing::PngPicture shot = frame();
    EXPECT_TRUE(near(centred(shot, {0, 0}), {0, 1, 0, 1}));
    // Half of 62 by 12 pixels is 31 by 6, so (28, 4) is inside, while 36 across and 9 up are
    // outside.
    EXPECT_TRUE(near(centred(shot, {28, 4}), {0, 1, 0, 1}));
    EXPECT_FALSE(near(centred(shot, {36, 0}), {0, 1, 0, 1})) << "as wide as its place in the scene";
    EXPECT_FALSE(near(centred(shot, {0, 9}), {0, 1, 0, 1}));

    // The camera stays at the origin facing +z. A projection that skipped the sign of the depth
    // would still put the bar in the middle of the picture.
    bar->transform().setPosition({0, 0, -10});
    EXPECT_FALSE(near(centred(frame(), {0, 0}), {0, 1, 0, 1})) << "nothing behind the camera";
}

TEST_F(InAWindow, AFullScreenAdIsATestCardOverEverything) {
    // A black cover larger than the window proves that the ad is drawn over the UI.
    panel(canvas(), "Cover", {0, 0}, {0, 0, 0, 1})->getComponent<RectTransform>()->sizeDelta = {2000, 2000};
    mobileads::InterstitialAd ad("unit");
    ad.loadAd(mobileads::AdRequest::Builder().build());
    // The load gets one engine frame before the ad is shown.
    engine.frame(1.0f / 60);
    ad.show();
    const testing::PngPicture shot = frame();
    EXPECT_TRUE(near(shot.at(10, 10), {0.75f, 0.75f, 0.75f, 1}, 0.02f)) << "the first colour bar";
    EXPECT_TRUE(near(shot.at(shot.width - 10, 10), {0, 0, 0.75f, 1}, 0.02f)) << "the last colour bar";
}

TEST_F(InAWindow, TheConsoleResizesTheWindowAndWritesScreenshots) {
    Console console(engine, 1.0f / 60);
    EXPECT_EQ(console.handle(Json::parse(R"({"op":"window","width":800,"height":600})")),
              Json::parse(R"({"ok":true,"width":800,"height":600})"));
    // The answer gives the new width and the file itself the new height, so both must follow the
    // resize.
    const Json answer = console.handle({{"op", "screenshot"}, {"file", shotFile.string()}});
    EXPECT_EQ(answer["width"], 800);
    EXPECT_EQ(testing::PngPicture::read(shotFile).height, 600);
    // Zero size, text for a size, an empty file name and no file name must come back as an answer
    // with ok false, not as an exception.
    for (const char* bad :
         {R"({"op":"window","width":0,"height":600})", R"({"op":"window","width":"big","height":600})",
          R"({"op":"screenshot","file":""})", R"({"op":"screenshot"})"})
        EXPECT_EQ(console.handle(Json::parse(bad))["ok"], false) << bad;
}

// No front-end is opened here, so the screenshot has nothing to draw from. The error has to
// mention --window, no file may appear, and the next op must still be answered.
TEST(WithoutAWindow, TheWindowOpsSaySoAndTheConsoleGoesOn) {
    Engine engine;
    Console console(engine, 1.0f / 60);
    const Json answer = console.handle(Json::parse(R"({"op":"screenshot","file":"x.png"})"));
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("--window"), std::string::npos);
    EXPECT_FALSE(fs::exists("x.png"));
    EXPECT_EQ(console.handle(Json::parse(R"({"op":"time"})"))["ok"], true);
}

}  // namespace
}  // namespace hp
