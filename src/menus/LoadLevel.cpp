/*
 * Waits LoadlevelTimer plus startDelay seconds, then loads the next scene in the background and
 * admits it when ready. Meanwhile update runs its own clock to move the bar.
 */
#include "menus/LoadLevel.h"

#include <algorithm>

#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/image.h"

namespace hp {

HP_COMPONENT(LoadLevel);

void LoadLevel::reflect(Reflect<LoadLevel>& r) {
    r.field("LoadlevelTimer", &LoadLevel::LoadlevelTimer)
        .field("once", &LoadLevel::once)
        .field("progressBar", &LoadLevel::progressBar)
        .method("levelLoad", &LoadLevel::levelLoad);
}

void LoadLevel::start() { invoke("levelLoad", LoadlevelTimer); }

void LoadLevel::levelLoad() { startCoroutine(loadNextScene()); }

Coroutine LoadLevel::loadNextScene() {
    co_await waitForSeconds(startDelay);
    loading_ = SceneManager::loadSceneAsync(SceneManager::activeSceneIndex() + 1);
    // While activation is held back isDone stays false, so the loop must lift the hold before it
    // can end.
    loading_->allowSceneActivation = false;
    while (!loading_->isDone) {
        if (loading_->progress >= readyProgress) {
            loading_->allowSceneActivation = true;
            once = true;
        }
        co_await nextFrame();
    }
}

void LoadLevel::update() {
    waited_ += Time::deltaTime();
    showProgress();
}

// The wait fills the bar up to where the load itself takes over.
void LoadLevel::showProgress() {
    if (!progressBar) return;
    const float total = LoadlevelTimer + startDelay;
    // With LoadlevelTimer at 1.9 the total is 2 s, so 1 s of waiting gives 0.5 * 0.9 = 0.45.
    const float waitShare = total > 0 ? std::min(waited_ / total, 1.0f) * readyProgress : readyProgress;
    const float loadShare = loading_ ? loading_->progress : 0.0f;
    // Taking the larger share keeps the bar from falling back when the load starts at 0.
    progressBar->fillAmount = std::max(waitShare, loadShare);
}

}  // namespace hp
