// Memory that runs out at any point of a basin run: the run ends as out of
// memory, exit 1, and leaves no file behind, neither under its name nor a
// temporary one.  This test binary's own operator new fails on request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "cli/basin_run.h"
#include "cli/command_line.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "tests/cli/test_folder.h"

namespace {

// Once armed, every allocation after the first `allowed` fails, on any
// thread, as when memory is gone for good.
std::atomic<bool> armed{false}, failed{false};
std::atomic<long> allowed{0};

void* Allocate(std::size_t size) {
  if (armed.load() && allowed.fetch_sub(1) <= 0) {
    failed.store(true);
    return nullptr;
  }
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace newton3::cli {
namespace {

std::string TextOf(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(BasinOutOfMemoryTest, EndsTheRunWithNoFileLeftWhereverItRunsOut) {
  ResetArithmeticUnit();
  DecimalSeparatorChar = '.';
  testing::Folder folder;
  basin::BasinTexts texts;
  texts.across = "x1=-2:6";
  texts.down = "x2=-1:3";
  texts.size = "8x6";
  texts.jobs = 2;
  texts.png = folder / "map.png";
  texts.tsv = folder / "map.tsv";

  int runsOutOfMemory = 0;
  for (long allocations = 0;; ++allocations) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    failed.store(false);
    allowed.store(allocations);
    armed.store(true);
    int exitCode = -1;
    try {
      exitCode = RunBasin(texts, out, err);
    } catch (const std::bad_alloc&) {
      armed.store(false);
      ADD_FAILURE() << "out of memory after " << allocations << " allocations raised";
    }
    armed.store(false);
    const std::string outText = TextOf(out), errText = TextOf(err);
    std::fclose(out);
    std::fclose(err);
    if (!failed.load()) {
      EXPECT_EQ(exitCode, ExitSuccess) << errText;
      EXPECT_EQ(folder.Names().size(), 2u);
      break;
    }
    ++runsOutOfMemory;
    EXPECT_EQ(exitCode, ExitFailure) << allocations;
    EXPECT_EQ(errText, "newton3-cli: Out of memory\n") << allocations;
    EXPECT_EQ(outText, "") << allocations;
    EXPECT_TRUE(folder.Names().empty()) << allocations << ": " << folder.Names()[0];
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(runsOutOfMemory, 10);
}

}  // namespace
}  // namespace newton3::cli
