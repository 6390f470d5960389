#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::render {
class Painter;
}

namespace engine::ui {

// Our own seeded particles, in the emitter's local space, stepped on scaled time: the part the
// UI emitter and the world emitter share. The same seed gives the same particles on every run.
class ParticleSimulation {
public:
    struct Settings {
        std::uint32_t seed = 1;
        float rate = 20;     // particles a second while emitting
        int burst = 0;       // particles at once when played
        float duration = 1;  // seconds of emission; ignored when looping
        bool loop = false;
        float lifetimeMin = 1, lifetimeMax = 1;
        float speedMin = 100, speedMax = 200;  // units a second
        float direction = 90;                  // degrees, 90 is up
        float spread = 30;                     // degrees either side of the direction
        Vector2 gravity{0, 0};
        float startSize = 16, endSize = 16;
        Color startColor = Color::White(), endColor = Color::White();
        float angularSpeed = 0;  // degrees a second
        int maxParticles = 500;
        bool playOnEnable = false;
    };

    virtual ~ParticleSimulation() = default;

    Settings settings;
    // What each particle shows: a sprite, a whole texture, or (neither) a flat square.
    void SetSprite(std::shared_ptr<render::Sprite> sprite) { _sprite = std::move(sprite); }
    void SetTexture(std::shared_ptr<render::Texture> texture);

    void Play();
    // Stops emitting; live particles run out.
    void Stop();
    // Removes every live particle.
    void Clear();
    bool IsPlaying() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

protected:
    // Steps by dt seconds; true once when emission has stopped and the last particle has died.
    bool Step(float dt);
    void DrawParticles(render::Painter& painter, Color tint) const;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, rotation = 0;
    };
    void Emit();
    float Range(float a, float b);

    std::shared_ptr<render::Sprite> _sprite;
    std::vector<Particle> _particles;
    std::mt19937 _random;
    bool _emitting = false;
    bool _notified = true;
    float _elapsed = 0;
    float _carry = 0;
};

}  // namespace engine::ui
