// A large array of ints that starts zeroed and costs nothing until it is
// written: the memory comes from calloc, whose large blocks the system maps
// as zero pages on first touch. A run record with several such arrays is
// therefore cheap to make and to drop, however large the arrays are.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace zv {

class ZeroedInts {
 public:
  explicit ZeroedInts(std::size_t count) : data_(allocate(count)), size_(count) {}

  int& operator[](std::size_t i) { return data_.get()[i]; }
  const int& operator[](std::size_t i) const { return data_.get()[i]; }
  int* begin() { return data_.get(); }
  int* end() { return data_.get() + size_; }
  const int* begin() const { return data_.get(); }
  const int* end() const { return data_.get() + size_; }
  int* data() { return data_.get(); }
  const int* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

  // Every entry 0 again. Fresh zero pages replace the written ones instead of
  // writing zeros over the whole array.
  void clear() { data_ = allocate(size_); }

 private:
  struct Free {
    void operator()(int* p) const { std::free(p); }
  };
  static std::unique_ptr<int[], Free> allocate(std::size_t count) {
    int* p = static_cast<int*>(std::calloc(count == 0 ? 1 : count, sizeof(int)));
    if (!p) throw std::bad_alloc();
    return std::unique_ptr<int[], Free>(p);
  }

  std::unique_ptr<int[], Free> data_;
  std::size_t size_;
};

}  // namespace zv
