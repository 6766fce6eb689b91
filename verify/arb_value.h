// One owner for each of Arb's value types (and FLINT's integer): set up when
// made, cleared when it goes, an exception's way out included, and copied as
// a value, so that a number can be kept in a container or returned.
#pragma once

#include <arb.h>
#include <arb_mat.h>
#include <flint/fmpz.h>

namespace newton3::verify {

// How each type is set up, copied and cleared.  The system's matrices are
// all 3 x 3.
namespace arb_type {
inline void Init(arb_struct* x) { arb_init(x); }
inline void Init(arf_struct* x) { arf_init(x); }
inline void Init(mag_struct* x) { mag_init(x); }
inline void Init(fmpz* x) { fmpz_init(x); }
inline void Init(arb_mat_struct* x) { arb_mat_init(x, 3, 3); }

inline void Set(arb_struct* x, const arb_struct* from) { arb_set(x, from); }
inline void Set(arf_struct* x, const arf_struct* from) { arf_set(x, from); }
inline void Set(mag_struct* x, const mag_struct* from) { mag_set(x, from); }
inline void Set(fmpz* x, const fmpz* from) { fmpz_set(x, from); }
inline void Set(arb_mat_struct* x, const arb_mat_struct* from) { arb_mat_set(x, from); }

inline void Clear(arb_struct* x) { arb_clear(x); }
inline void Clear(arf_struct* x) { arf_clear(x); }
inline void Clear(mag_struct* x) { mag_clear(x); }
inline void Clear(fmpz* x) { fmpz_clear(x); }
inline void Clear(arb_mat_struct* x) { arb_mat_clear(x); }
}  // namespace arb_type

template <typename T>
class ArbValue {
 public:
  ArbValue() { arb_type::Init(value_); }
  ArbValue(const ArbValue& other) : ArbValue() { arb_type::Set(value_, other.value_); }
  ArbValue& operator=(const ArbValue& other) {
    arb_type::Set(value_, other.value_);
    return *this;
  }
  ~ArbValue() { arb_type::Clear(value_); }

  T* get() { return value_; }
  const T* get() const { return value_; }

 private:
  T value_[1];
};

using ExactFloat = ArbValue<arf_struct>;  // an arf_t: an exact binary float
using Magnitude = ArbValue<mag_struct>;   // a mag_t: an upper bound
using Integer = ArbValue<fmpz>;           // an fmpz_t

}  // namespace newton3::verify
