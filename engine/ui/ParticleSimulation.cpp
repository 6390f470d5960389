/*
 * Emits, ages and draws particles for an owner that calls Step as time passes and DrawParticles
 * when painting. Play reseeds the generator and fires the burst; Step then moves and retires
 * particles before emitting new ones, and drawing just reads the list. Gravity, sizes and colours
 * are read from the settings at each use, so changing them also affects particles already in
 * flight.
 */
#include "engine/ui/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine::ui {

void ParticleSimulation::SetTexture(std::shared_ptr<render::Texture> texture) {
    _sprite = texture ? std::make_shared<render::Sprite>(texture->Name(), std::move(texture)) : nullptr;
}

// Particles still alive from an earlier run are kept and count against maxParticles; call Clear
// first for an empty start.
void ParticleSimulation::Play() {
    _random.seed(settings.seed);
    _emitting = true;
    _notified = false;
    _elapsed = 0;
    _carry = 0;
    for (int i = 0; i < settings.burst; ++i) Emit();
}

void ParticleSimulation::Stop() {
    _emitting = false;
}

void ParticleSimulation::Clear() {
    _particles.clear();
}

// Equal or reversed bounds give a without drawing from the generator, so opening up a range shifts
// the random values that follow.
float ParticleSimulation::Range(float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(_random);
}

void ParticleSimulation::Emit() {
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    Particle p;
    const float angle = (settings.direction + Range(-settings.spread, settings.spread)) * 3.14159265f / 180;
    const float speed = Range(settings.speedMin, settings.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps age / lifetime in DrawParticles from dividing by zero.
    p.lifetime = std::max(0.001f, Range(settings.lifetimeMin, settings.lifetimeMax));
    p.rotation = Range(0, 360);
    _particles.push_back(p);
}

bool ParticleSimulation::Step(float dt) {
    // Paused time changes nothing, the end included.
    if (dt <= 0) return false;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += settings.angularSpeed * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_emitting) {
        // Without looping, a long step emits just for the time left: duration 1, elapsed 0.9 and
        // dt 0.5 count as 0.1 seconds.
        const float active = settings.loop ? dt : std::max(0.0f, std::min(dt, settings.duration - _elapsed));
        _elapsed += dt;
        // Fractions carry over: rate 20 and dt 0.03 add 0.6, so the second step reaches 1.2, emits
        // one and keeps 0.2.
        _carry += active * settings.rate;
        while (_carry >= 1) {
            _carry -= 1;
            Emit();
        }
        if (!settings.loop && _elapsed >= settings.duration) _emitting = false;
    }
    // _notified starts true, so a simulation that was never played reports no end; Play arms it
    // again.
    if (!_emitting && !_notified && _particles.empty()) {
        _notified = true;
        return true;
    }
    return false;
}

void ParticleSimulation::DrawParticles(render::Painter& painter, Color tint) const {
    const float pixelScale = painter.PixelScale().x;
    for (const auto& p : _particles) {
        const float t = Clamp01(p.age / p.lifetime);
        const float size = Lerp(settings.startSize, settings.endSize, t);
        Color c = Color::Lerp(settings.startColor, settings.endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        const Rect local{p.position.x - size / 2, p.position.y - size / 2, size, size};
        if (_sprite) {
            const auto [texture, source] = _sprite->Resolve({size * pixelScale, size * pixelScale});
            if (texture) painter.DrawImage(texture, source, local, c);
        } else {
            painter.FillRect(local, c);
        }
    }
}

}  // namespace engine::ui
