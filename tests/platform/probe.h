/*
 * Supplies a component that makes the order of life-cycle calls visible: each overridden step
 * appends one tagged line to a log that several probes and the test itself can share.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/view_object.h"

// Records its life-cycle calls into a shared log as "name:Step".
class Probe : public Component {
public:
    // The log is borrowed, not owned. It must outlive the probe, because OnDisable and OnDestroy
    // still write to it during teardown.
    explicit Probe(std::vector<std::string>* log, std::string tag = "p") : log_(log), tag_(std::move(tag)) {}
    std::vector<std::string>* log_;
    std::string tag_;

    void Note(const std::string& what) { log_->push_back(tag_ + ":" + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
