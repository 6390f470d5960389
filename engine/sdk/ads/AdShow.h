#pragma once

#include <string>
#include <utility>

#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {

// One full-screen ad on screen: its timing and what the player did. The mediation advances it
// every frame; a presenter shows it and turns taps into RequestClose and Click.
class AdShow {
public:
    AdShow(AdFormat format, AdInfo info, double duration)
        : _format(format), _info(std::move(info)), _duration(duration) {}

    AdFormat Format() const { return _format; }
    const AdInfo& Info() const { return _info; }
    double Duration() const { return _duration; }
    double Elapsed() const { return _elapsed; }
    // Seconds left of the countdown, 0 once the ad has run to its end.
    double Remaining() const { return _duration > _elapsed ? _duration - _elapsed : 0; }
    // A rewarded ad grants only when watched to its end.
    bool Watched() const { return _elapsed >= _duration; }

    void Advance(double seconds) { _elapsed += seconds > 0 ? seconds : 0; }
    // The close button; the mediation ends the show on its next step.
    void RequestClose() { _closeRequested = true; }
    bool CloseRequested() const { return _closeRequested; }
    // A tap on the ad itself; counted once per tap, reported by the mediation.
    void Click() { ++_clicks; }
    int TakeClicks() { return std::exchange(_clicks, 0); }

private:
    AdFormat _format;
    AdInfo _info;
    double _duration;
    double _elapsed = 0;
    bool _closeRequested = false;
    int _clicks = 0;
};

// How a full-screen ad reaches the player: a headless timer, or an overlay in the window.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Open(AdShow& show) = 0;
    // Every frame while the ad is up, after it advanced.
    virtual void Update(AdShow& show) = 0;
    virtual void Close(AdShow& show) = 0;
};

// Closes the ad when it ends, or after `closeAfter` seconds when that is not negative (a player
// who skips it).
class HeadlessAdPresenter final : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(double closeAfter = -1) : _closeAfter(closeAfter) {}
    void Open(AdShow&) override {}
    void Update(AdShow& show) override {
        if (_closeAfter >= 0 ? show.Elapsed() >= _closeAfter : show.Watched()) show.RequestClose();
    }
    void Close(AdShow&) override {}

private:
    double _closeAfter;
};

}  // namespace engine::sdk
