/*
 * Entering a collider tagged RideOut switches the UIManager's RideOut object on, and leaving it
 * switches it off. No state is kept here, so the latest event decides, and without a UIManager
 * nothing happens.
 */
#include "game/flight/PlatformDetector.h"

#include "engine/physics/Collider.h"
#include "game/level/UIManager.h"

namespace sky {

void PlatformDetector::Reflect(ClassBuilder<PlatformDetector>&) {}

void PlatformDetector::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("RideOut")) return;
    if (UIManager* ui = UIManager::instance.Get()) SetActive(ui->RideOut, true);
}

void PlatformDetector::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("RideOut")) return;
    if (UIManager* ui = UIManager::instance.Get()) SetActive(ui->RideOut, false);
}

}  // namespace sky
