#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace velkor {

// The seconds until each of a side's timed cards is ready, one timer a card
// of `actives`, read and written like a list of numbers.
//
// The timers are not counted down tick by tick. Each is kept as the seconds
// it had after the side's count-down `timed_at` and the count-down `due_at`
// in which the ticks' subtractions of `STEP` bring it to 0 or below; the
// count-down itself only counts, and tells whether a timer is due. A read
// works the seconds out by the same subtractions, bit for bit what a
// count-down each tick would leave. Timers marked fixed (the rituals') are
// never counted down.
//
// While the side walks its due cards (a pass), the cards it has not reached
// yet have not been counted down in this count-down: reads and writes of
// them in between (a cast that shortens another card) see them one
// subtraction earlier, as a card-by-card count-down would.
class CardTimers {
 public:
  // The tick length the count-downs take off.
  static constexpr double STEP = 0.05;

  // One timer, read as its seconds and written through.
  class Ref {
   public:
    Ref(CardTimers& timers, std::size_t i) : _timers(timers), _i(i) {}
    Ref(const Ref&) = default;
    operator double() const { return _timers.get(_i); }
    Ref& operator=(double seconds) {
      _timers.set(_i, seconds);
      return *this;
    }
    Ref& operator=(const Ref& other) { return *this = static_cast<double>(other); }
    Ref& operator+=(double seconds) { return *this = static_cast<double>(*this) + seconds; }
    Ref& operator-=(double seconds) { return *this = static_cast<double>(*this) - seconds; }

   private:
    CardTimers& _timers;
    std::size_t _i;
  };

  // Iterates the timers as `Ref`s (mutable) or as seconds (const).
  template <typename Owner, typename Value>
  class Iterator {
   public:
    Iterator(Owner& timers, std::size_t i) : _timers(&timers), _i(i) {}
    Value operator*() const { return (*_timers)[_i]; }
    Iterator& operator++() {
      ++_i;
      return *this;
    }
    bool operator==(const Iterator& other) const { return _i == other._i; }
    bool operator!=(const Iterator& other) const { return _i != other._i; }

   private:
    Owner* _timers;
    std::size_t _i;
  };

  std::size_t size() const { return _timers.size(); }
  bool empty() const { return _timers.empty(); }
  std::size_t capacity() const { return _timers.capacity(); }
  void reserve(std::size_t count) { _timers.reserve(count); }
  // These three start the count-downs afresh.
  void clear();
  void assign(std::size_t count, double seconds);
  void push_back(double seconds);
  CardTimers& operator=(std::initializer_list<double> seconds);
  bool operator==(const std::vector<double>& seconds) const {
    return static_cast<std::vector<double>>(*this) == seconds;
  }

  Ref operator[](std::size_t i) { return Ref(*this, i); }
  double operator[](std::size_t i) const { return get(i); }
  Iterator<CardTimers, Ref> begin() { return {*this, 0}; }
  Iterator<CardTimers, Ref> end() { return {*this, size()}; }
  Iterator<const CardTimers, double> begin() const { return {*this, 0}; }
  Iterator<const CardTimers, double> end() const { return {*this, size()}; }
  operator std::vector<double>() const;

  double get(std::size_t i) const;
  void set(std::size_t i, double seconds);
  void swap(std::size_t i, std::size_t j);

  // Which timers are fixed, by their cards' ritual mark, as `cards` (a list
  // of records with `mana_trigger`) says; a no-op while the list and the
  // timers are the ones last seen. Each timer keeps its seconds. True when
  // the marks were looked at again.
  template <typename Card>
  bool fix_rituals(const std::vector<Card>& cards) {
    // By the list's bounds: no division by the size of a card each tick.
    const void* const end = cards.data() + cards.size();
    if (_fixed_for == cards.data() && _fixed_end == end) [[likely]]
      return false;
    for (std::size_t i = 0; i < _timers.size(); ++i) _fix(i, i < cards.size() && cards[i].mana_trigger);
    _fixed_for = cards.data();
    _fixed_end = end;
    return true;
  }

  // One count-down of `dt` of every timer not fixed; true when one of them
  // is due now (at or below 0). A step other than `STEP` is taken off each
  // timer at once.
  bool count_down(double dt) {
    ++_countdowns;
    if (dt != STEP) [[unlikely]]
      _count_all_down(dt);
    return _countdowns >= _next_due;
  }
  // Whether the timer at `i` is at or below 0 after the present count-down
  // (a card the pass has not reached yet: once that count-down is taken).
  bool due(std::size_t i) {
    const Timer& timer = _timers[i];
    if (timer.due_at > _countdowns) return false;
    return !timer.capped || _due_after_all(i);
  }

  // The walk over the due cards of one count-down: `at(i)` marks the cards
  // up to `i`, and `first` (when not negative) besides, as reached.
  class Pass {
   public:
    Pass(CardTimers& timers, int first) : _timers(timers) {
      _timers._pass_first = first;
      _timers._pass_at = -1;
      _timers._in_pass = true;
    }
    ~Pass() { _timers._end_pass(); }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    void at(int i) { _timers._pass_at = i; }

   private:
    CardTimers& _timers;
  };

 private:
  struct Timer {
    double seconds = 0.0;  // after count-down `timed_at`
    uint32_t timed_at = 0;
    uint32_t due_at = 0;  // UINT32_MAX for a fixed timer
    bool fixed = false;
    bool capped = false;  // `due_at` is as far as a timing looks: asked again then
  };

  // The count-downs the timer at `i` has been through now.
  uint32_t _counted(std::size_t i) const {
    if (!_in_pass || static_cast<int>(i) <= _pass_at || static_cast<int>(i) == _pass_first)
      return _countdowns;
    return _countdowns - 1;
  }
  // `due` of a timer timed as far as a timing looks, which may still have seconds left.
  bool _due_after_all(std::size_t i);
  void _time(Timer& timer, double seconds, uint32_t at);
  void _fix(std::size_t i, bool fixed);
  void _count_all_down(double dt);
  void _end_pass();
  void _find_next_due();

  std::vector<Timer> _timers;
  uint32_t _countdowns = 0;
  uint32_t _next_due = UINT32_MAX;
  bool _in_pass = false;
  int _pass_at = -1;
  int _pass_first = -1;
  const void* _fixed_for = nullptr;
  const void* _fixed_end = nullptr;
};

}  // namespace velkor
