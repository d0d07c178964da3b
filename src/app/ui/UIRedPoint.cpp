/*
 * Attaches a touch listener that plays a sound when a touch ends and then runs the callback. Other
 * touch phases make no sound and reach the callback only when moreEvent is set.
 */
#include "src/app/ui/UIRedPoint.h"

#include "src/app/play_audio.h"

namespace app::UIRedPoint {

namespace {
// Through the sound player, so the effect switch of the settings silences it.
void playButtonSound(const char* file) {
    if (PlayAudio) PlayAudio->play(std::string(file));
}
}  // namespace

void addUIPoint(plat::Widget* widget, BindCallback callback, bool moreEvent) {
    if (!widget) return;
    widget->addTouchEventListener([callback = std::move(callback), moreEvent](plat::Widget* sender, TouchType type) {
        if (type == TouchType::ENDED) {
            // Heard even when the callback is empty; the sender's name is read at touch time, not
            // when the listener is added.
            playButtonSound(sender->getName() == "panel_close" ? "sound/btnclose.mp3" : "sound/btnclick.mp3");
            if (callback) callback(sender, type);
        } else if (moreEvent && callback) {
            callback(sender, type);
        }
    });
}

void addUIPoint(const plat::WidgetPtr& widget, BindCallback callback, bool moreEvent) {
    addUIPoint(widget.get(), std::move(callback), moreEvent);
}

}  // namespace app::UIRedPoint
