/*
 * Enabling the object moves the label's text into fullText_, empties the label and starts a
 * coroutine that appends the letters back one by one. typing_ records whether the label is only
 * partly filled, which decides if the next enabling may read its text from the label.
 */
#include "game/ui/TextTypeWriter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ui/TypedLetters.h"

namespace trailbus {

void TextTypeWriter::OnEnable() {
    if (!objectiveText) return;
    // Hidden halfway, the label holds only the letters typed so far: the whole text is typed again.
    if (!typing_) fullText_ = objectiveText->text;
    objectiveText->text.clear();
    routine = StartCoroutine(Type());
}

engine::Routine TextTypeWriter::Type() {
    typing_ = true;
    co_await engine::WaitForSecondsRealtime(startDelay);
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    // An empty text skips the loop, yet OnTypingEnd still fires after both delays.
    for (size_t at = 0; at < fullText_.size();) {
        const size_t length = LetterLength(fullText_, at);
        if (objectiveText) objectiveText->text.append(fullText_, at, length);
        at += length;
        co_await engine::WaitForSecondsRealtime(typingSpeed);
        if (source && ticksound) source->PlayOneShot(ticksound);
    }
    // Cleared before the end delay, because the label is whole again and can be read afresh if
    // hidden during that wait.
    typing_ = false;
    co_await engine::WaitForSecondsRealtime(endDelay);
    OnTypingEnd.Invoke();
}

void TextTypeWriter::StopRoutineAndSound() {
    StopCoroutine(routine);
    // A stopped routine never reaches its own reset, so the flag is cleared here; the next
    // enabling then takes whatever text the label holds.
    typing_ = false;
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->Stop();
}

}  // namespace trailbus
