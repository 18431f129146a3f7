#pragma once

// Numbers of a component that animation clips can drive by name, through the component's own
// setter (so a clip moving GuiAlpha's "alpha" runs what setting alpha in code runs):
//
//   class GuiAlpha : public Component, public AnimatedProperties {
//   public:
//       GuiAlpha() { Expose("alpha", [this] { return alpha; }, [this](float v) { SetAlpha(v); }); }
//       ...
//   };
//
//   clip.Curve("Panel", AnimatedProperty::Property, keys).curves.back().parameter = "alpha";
//   // or: clip.PropertyTween("Panel", "alpha", 0, 1, 0.3f);
//
// The animator looks the name up on the components of the curve's object, first match wins.

#include <functional>
#include <string>
#include <vector>

class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;

    struct Property {
        std::string name;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    const Property* FindAnimatedProperty(const std::string& name) const {
        for (auto& p : properties_)
            if (p.name == name) return &p;
        return nullptr;
    }
    const std::vector<Property>& animatedProperties() const { return properties_; }

protected:
    void Expose(std::string name, std::function<float()> get, std::function<void(float)> set) {
        properties_.push_back({std::move(name), std::move(get), std::move(set)});
    }

private:
    std::vector<Property> properties_;
};
