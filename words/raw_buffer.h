// A growable array of plain values (bytes, small structs) that never fills
// memory it is about to be given: growing leaves the new room as it comes,
// so a buffer that a file is read into, or that is written element by
// element, touches each page once.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Blocks of raw memory for RawBuffer; a block's size tells how it was made,
// so every call names it. Large blocks come straight from the system on
// large pages (fresh, zero, untouched), which makes their first touch far
// cheaper. Throw std::bad_alloc when there is no memory. Size 0 is null.
void* AllocateRaw(std::size_t bytes, bool zeroed);
// A block of `newBytes` holding the first `keptBytes` of `block`, which had
// `oldBytes` and is given back.
void* GrowRaw(void* block, std::size_t oldBytes, std::size_t keptBytes, std::size_t newBytes);
void FreeRaw(void* block, std::size_t bytes) noexcept;

template <class T>
class RawBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RawBuffer() = default;
    ~RawBuffer() { FreeRaw(data_, capacity_ * sizeof(T)); }
    RawBuffer(const RawBuffer& other) { Append(other.data_, other.size_); }
    RawBuffer(RawBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    RawBuffer& operator=(RawBuffer other) noexcept {
        swap(other);
        return *this;
    }
    void swap(RawBuffer& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

    // At least `count` elements of room in all, of which the ones beyond
    // size() are left as they come.
    void reserve(std::size_t count) {
        if (count <= capacity_) return;
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        data_ = static_cast<T*>(
            GrowRaw(data_, capacity_ * sizeof(T), size_ * sizeof(T), count * sizeof(T)));
        capacity_ = count;
    }
    // Room for `more` elements beyond size(), growing by half again at least
    // so that adding one at a time stays linear.
    void reserve_more(std::size_t more) {
        if (more <= capacity_ - size_) return;
        std::size_t wanted = size_ + more;
        if (wanted < more) throw std::bad_alloc();
        const std::size_t grown = capacity_ + capacity_ / 2;
        reserve(wanted > grown ? wanted : grown);
    }
    void push_back(const T& value) {
        reserve_more(1);
        data_[size_++] = value;
    }
    void Append(const T* values, std::size_t count) {
        if (count == 0) return;
        reserve_more(count);
        std::memcpy(data_ + size_, values, count * sizeof(T));
        size_ += count;
    }
    // Takes in `count` elements the caller wrote beyond size(), within the
    // capacity, or drops the last ones when `count` is below size().
    void resize_within(std::size_t count) { size_ = count; }
    void clear() { size_ = 0; }
    // Gives back the room beyond size().
    void shrink_to_fit() {
        if (capacity_ == size_) return;
        data_ = static_cast<T*>(
            GrowRaw(data_, capacity_ * sizeof(T), size_ * sizeof(T), size_ * sizeof(T)));
        capacity_ = size_;
    }
    // Exactly `count` elements, all bytes zero (fresh memory, not filled
    // where the system gives it zero already); the old content is dropped.
    void assign_zeros(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        T* const zeros = static_cast<T*>(AllocateRaw(count * sizeof(T), true));
        FreeRaw(data_, capacity_ * sizeof(T));
        data_ = zeros;
        size_ = count;
        capacity_ = count;
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
