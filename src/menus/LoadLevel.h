#pragma once
#include <memory>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

class Image;
struct AsyncOperation;

// The loading step: after a pause, loads the next scene in build order and
// lets it in once it is ready. An optional bar shows how far it has got.
class LoadLevel : public Component {
public:
    static constexpr float startDelay = 0.1f;
    static constexpr float readyProgress = 0.9f;  // where a held-back load waits

    float LoadlevelTimer = 0;
    bool once = false;
    Ref<Image> progressBar;

    void start() override;
    void update() override;
    void levelLoad();

    static void reflect(Reflect<LoadLevel>& r);

private:
    Coroutine loadNextScene();
    void showProgress();

    std::shared_ptr<AsyncOperation> loading_;
    float waited_ = 0;
};

}  // namespace hp
