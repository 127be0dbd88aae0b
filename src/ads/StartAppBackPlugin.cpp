/*
 * Asks StartApp for an ad at start and hands each release of the escape key to its wrapper with
 * this object's name; exit, registered by name, quits the application.
 */
#include "ads/StartAppBackPlugin.h"

#include "platform/ads/startapp.h"
#include "platform/application.h"
#include "platform/input.h"

namespace hp {

HP_COMPONENT(StartAppBackPlugin);

void StartAppBackPlugin::reflect(Reflect<StartAppBackPlugin>& r) { r.method("exit", &StartAppBackPlugin::exit); }

void StartAppBackPlugin::start() { startapp::StartAppWrapper::loadAd(); }

void StartAppBackPlugin::update() {
    if (Input::getKeyUp(KeyCode::escape)) startapp::StartAppWrapper::onBackPressed(gameObject()->name);
}

void StartAppBackPlugin::exit() { Application::quit(); }

}  // namespace hp
