// The loaded battle's rules in plain arrays, with none of the engine around them: enemies walk
// their row and stop to bite the hero they touch, heroes look along their row for the nearest
// enemy in reach and fire, bullets fly and hit the first enemy they overlap, contacts are
// found in fixed steps and diffed against the last step's, and the fallen are sent in again
// at the right. It is the floor a frame of game logic is measured against: benchmarks print
// their figures as multiples of it, which stay comparable on a busy machine.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

class FlatBattle {
 public:
  static constexpr int kRows = 6, kCols = 9;

  FlatBattle(int enemies, int bullets) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) heroes_.push_back({r, -3.8f + 0.85f * static_cast<float>(c), 300, 0, -1});
    for (int i = 0; i < enemies; ++i) enemies_.push_back(NewEnemy(i));
    bullets_.resize(static_cast<size_t>(bullets));
    for (int i = 0; i < bullets; ++i) bullets_[static_cast<size_t>(i)] = {i % kRows, -4 + 0.023f * i, 6, true};
    rows_.resize(kRows);
  }

  /// One frame of 1/60 s; returns a checksum so that nothing is optimised away.
  uint64_t Frame() {
    const float dt = 1.f / 60;
    accumulator_ += dt;
    while (accumulator_ >= kFixed) {
      accumulator_ -= kFixed;
      Step();
    }
    // Enemies: walk, or bite the hero they hold; a fallen one comes in again at the right.
    for (size_t i = 0; i < enemies_.size(); ++i) {
      Enemy& e = enemies_[i];
      e.animTime += dt;
      if (e.hp <= 0) {
        e = NewEnemy(static_cast<int>(i) + respawned_++);
        continue;
      }
      if (e.target < 0) {
        e.x -= e.speed * dt;
        if (e.x < -5) e.x += 9;
      } else if ((e.biteTimer -= dt) <= 0) {
        e.biteTimer = 1;
        Hero& h = heroes_[static_cast<size_t>(e.target)];
        h.hp -= 20;
        if (h.hp <= 0) h.hp = 300;  // replanted, so the load stays the same
      }
    }
    // Heroes: the nearest enemy to the right in their row and reach, then a shot on a timer.
    for (Hero& h : heroes_) {
      int best = -1;
      float bestX = h.x + kReach;
      for (uint32_t k : rows_[static_cast<size_t>(h.row)]) {
        const Enemy& e = enemies_[k];
        if (e.x > h.x && e.x < bestX && e.x <= kFieldEdge) bestX = e.x, best = static_cast<int>(k);
      }
      h.target = best;
      if (best >= 0 && (h.shotTimer -= dt) <= 0) {
        h.shotTimer = 1.5f;
        for (Bullet& b : bullets_)
          if (!b.active) {
            b = {h.row, h.x + 0.3f, 6, true};
            break;
          }
      }
    }
    // Bullets fly until the field edge.
    for (Bullet& b : bullets_)
      if (b.active && (b.x += b.speed * dt) > kFieldEdge) b.x = -4;  // kept in flight, as the benchmark tops up
    uint64_t sum = contacts_.size();
    for (const Enemy& e : enemies_) sum += static_cast<uint64_t>(e.hp) + static_cast<uint64_t>(e.x * 16);
    return sum;
  }

 private:
  struct Hero {
    int row;
    float x, hp, shotTimer;
    int target;
  };
  struct Enemy {
    int row;
    float x, speed, hp, animTime, biteTimer;
    int target;  // hero held, or -1
  };
  struct Bullet {
    int row;
    float x, speed;
    bool active;
  };
  static constexpr float kFixed = 0.02f, kReach = 10, kFieldEdge = 3.3f, kHalfEnemy = 0.25f, kHalfHero = 0.28f;

  static Enemy NewEnemy(int i) {
    return {i % kRows, 3.5f + static_cast<float>(i % 40) * 0.2f, 0.3f + 0.01f * (i % 7), 200, 0, 1, -1};
  }

  // Contacts of this step, each a (kind, a, b) key kept sorted; enters are the new keys.
  void Step() {
    for (auto& r : rows_) r.clear();
    for (uint32_t i = 0; i < enemies_.size(); ++i) rows_[static_cast<size_t>(enemies_[i].row)].push_back(i);
    for (auto& r : rows_)
      std::sort(r.begin(), r.end(), [&](uint32_t a, uint32_t b) { return enemies_[a].x < enemies_[b].x; });
    found_.clear();
    for (uint32_t h = 0; h < heroes_.size(); ++h) {
      const auto& row = rows_[static_cast<size_t>(heroes_[h].row)];
      float lo = heroes_[h].x - kHalfHero - kHalfEnemy, hi = heroes_[h].x + kHalfHero + kHalfEnemy;
      auto it = std::lower_bound(row.begin(), row.end(), lo, [&](uint32_t k, float x) { return enemies_[k].x < x; });
      for (; it != row.end() && enemies_[*it].x < hi; ++it) found_.push_back(Key(0, *it, h));
    }
    for (uint32_t b = 0; b < bullets_.size(); ++b) {
      if (!bullets_[b].active) continue;
      const auto& row = rows_[static_cast<size_t>(bullets_[b].row)];
      float lo = bullets_[b].x - kHalfEnemy - 0.1f, hi = bullets_[b].x + kHalfEnemy + 0.1f;
      auto it = std::lower_bound(row.begin(), row.end(), lo, [&](uint32_t k, float x) { return enemies_[k].x < x; });
      if (it != row.end() && enemies_[*it].x < hi) found_.push_back(Key(1, *it, b));
    }
    std::sort(found_.begin(), found_.end());
    enters_.clear();
    std::set_difference(found_.begin(), found_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(enters_));
    for (Enemy& e : enemies_) e.target = -1;
    for (uint64_t k : found_)
      if ((k >> 62) == 0) enemies_[(k >> 31) & 0x7fffffff].target = static_cast<int>(k & 0x7fffffff);
    for (uint64_t k : enters_)
      if ((k >> 62) == 1) {
        enemies_[(k >> 31) & 0x7fffffff].hp -= 20;
        bullets_[k & 0x7fffffff].x = -4;  // spent; back to the left, as the benchmark tops up
      }
    contacts_.swap(found_);
  }
  static uint64_t Key(uint64_t kind, uint32_t a, uint32_t b) { return kind << 62 | uint64_t{a} << 31 | b; }

  std::vector<Hero> heroes_;
  std::vector<Enemy> enemies_;
  std::vector<Bullet> bullets_;
  std::vector<std::vector<uint32_t>> rows_;
  std::vector<uint64_t> found_, contacts_, enters_;
  float accumulator_ = 0;
  int respawned_ = 0;
};

}  // namespace bench
