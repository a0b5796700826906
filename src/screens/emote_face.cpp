/*
 * Holds an emote index and a hover flag, redraws when the flag really changes, and leaves the face
 * itself to `Reactions`.
 */
#include "screens/emote_face.h"

#include "arena/reactions.h"

namespace velkor {

EmoteFace::EmoteFace(int p_index) : engine::Control("EmoteFace"), _index(p_index) {
  set_mouse_filter(MouseFilter::ignore);
}

void EmoteFace::set_hovered(bool on) {
  if (_hovered == on) return;
  _hovered = on;
  request_redraw();
}

void EmoteFace::draw(engine::Canvas& canvas) {
  Reactions::draw_face(canvas, _index, size() * 0.5, radius());
}

}  // namespace velkor
