// Writable pages (one unless asked for more) followed by one that cannot be
// read: a string placed to end at the last writable byte shows any read
// past it as a crash.
#ifndef QOVA_BOUNDS_CHECKED_TEST_PAGE_EDGE_H
#define QOVA_BOUNDS_CHECKED_TEST_PAGE_EDGE_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

class PageEdge {
public:
    explicit PageEdge(size_t writablePages = 1)
        : page_(static_cast<size_t>(sysconf(_SC_PAGESIZE))), writable_(writablePages * page_)
    {
        void *mapped = mmap(nullptr, writable_ + page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = mapped == MAP_FAILED ? nullptr : static_cast<char *>(mapped);
        if (base_ != nullptr && mprotect(base_ + writable_, page_, PROT_NONE) != 0) {
            munmap(base_, writable_ + page_);
            base_ = nullptr;
        }
    }
    ~PageEdge()
    {
        if (base_ != nullptr) {
            munmap(base_, writable_ + page_);
        }
    }
    PageEdge(const PageEdge &) = delete;
    PageEdge &operator=(const PageEdge &) = delete;

    bool Ready() const { return base_ != nullptr; }
    size_t PageSize() const { return page_; }
    // The address size bytes before the unreadable page.
    char *Last(size_t size) { return base_ + writable_ - size; }
    // Puts text and its terminator so that the terminator is the page's last byte.
    const char *PlaceAtEnd(const char *text)
    {
        size_t size = strlen(text) + 1;
        memcpy(Last(size), text, size);
        return Last(size);
    }

private:
    size_t page_;
    size_t writable_;
    char *base_ = nullptr;
};

#endif
