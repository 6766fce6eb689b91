// The basin subcommand and batch --jobs as a shell runs them: the bytes of
// what they write, and what they leave behind when they fail.
#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::RunCli;

// A fresh directory under /tmp that lives as long as the object. It starts empty, so after a run
// Names() shows exactly what the program left behind.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the unique name over the six X's, so the template has to be a writable array
    // and not a pointer to a literal.
    char path[] = "/tmp/newton3-basin-test-XXXXXX";
    EXPECT_NE(mkdtemp(path), nullptr);
    path_ = path;
  }
  ~Folder() {
    // rmdir removes only an empty directory, so the files go first.
    for (const std::string& name : Names()) std::remove((path_ + "/" + name).c_str());
    rmdir(path_.c_str());
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Leaves out "." and "..", so an empty directory gives an empty vector. Names with a leading dot
  // are kept, and the order is whatever readdir gives.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
      closedir(dir);
    }
    return names;
  }

 private:
  std::string path_;
};

// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Keeps empty parts between separators but gives none after a final one: "a\n" is one part,
// "a\t\tb" is three with an empty middle. Text that ends in a line feed therefore has no extra
// blank line, and empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

// The table that basin prints on standard output, keyed by the first field of each row.
struct Legend {
  int roots = 0;
  std::map<std::string, std::uint64_t> pixels;   // by outcome or "root N"
  std::map<std::string, std::string> colours;   // by outcome or "root N"
  std::uint64_t total = 0;
};

// Takes rows of name, colour and pixel count, starting at the second line because the first holds
// no counts. A count that does not start as a number makes stoull throw, which fails the calling
// test.
Legend ReadLegend(const std::string& text) {
  Legend legend;
  const auto lines = Split(text, '\n');
  EXPECT_FALSE(lines.empty());
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const auto fields = Split(lines[k], '\t');
    EXPECT_GE(fields.size(), 3u) << lines[k];
    // The expectation above records the short row but does not stop, so the row is skipped here
    // before fields[2] would read past the end.
    if (fields.size() < 3) continue;
    // The comparison adds 1 for a root row and 0 for any other outcome.
    legend.roots += fields[0].starts_with("root ");
    legend.pixels[fields[0]] = std::stoull(fields[2]);
    legend.colours[fields[0]] = fields[1];
    legend.total += std::stoull(fields[2]);
  }
  return legend;
}

// Maps with several roots, and between them every other outcome.
const std::vector<std::vector<std::string>> Maps = {
    {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "40x30"},
    {"--a=-2", "--b=1", "--c=1e-20", "--x", "x1=-3:3", "--y", "x2=-1:3", "--fix", "x3=2", "--size",
     "16x12", "--limit", "6"},
    {"--x", "x2=0.5:2000", "--y", "x3=-2000:2000", "--fix", "x1=1", "--size", "40x30"},
};

// Puts the subcommand in front and the extra options at the end. The first parameter is a copy, so
// the shared entries of Maps stay as they are.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.begin(), "basin");
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Runs each map with one job and with two, and compares standard output, picture and table byte
// for byte. The legends are then added up to show that the maps were varied enough for the
// comparison to mean something.
TEST(BasinProcessTest, WritesTheSameBytesForAnyNumberOfJobs) {
  std::map<std::string, std::uint64_t> seen;
  int mostRoots = 0;
  for (const auto& map : Maps) {
    Folder folder;
    const auto one = RunCli(With(map, {"--jobs=1", "--png", folder / "1.png", "--tsv", folder / "1.tsv"}));
    const auto two = RunCli(With(map, {"--jobs=2", "--png", folder / "2.png", "--tsv", folder / "2.tsv"}));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(ReadFile(folder / "2.png"), ReadFile(folder / "1.png"));
    EXPECT_EQ(ReadFile(folder / "2.tsv"), ReadFile(folder / "1.tsv"));
    const Legend legend = ReadLegend(one.out);
    mostRoots = std::max(mostRoots, legend.roots);
    // Summed over the maps, since a single map need not show every outcome.
    for (const auto& [outcome, pixels] : legend.pixels) seen[outcome] += pixels;
  }
  // Without these checks the test would still pass on maps of one plain colour. One map must have
  // at least three roots, and each of the five failures must cover a pixel somewhere. An outcome
  // that never appeared is created by seen[] with 0, so it fails the comparison instead of
  // throwing.
  EXPECT_GE(mostRoots, 3);
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"})
    EXPECT_GT(seen[outcome], 0u) << outcome;
}

struct PngImage {
  png_uint_32 width = 0, height = 0;
  std::map<std::string, std::uint64_t> colourPixels;  // by "#RRGGBB"
};

// Counts the pixels of each colour through libpng's simplified interface: the header is read
// first, then the output format is chosen, then the pixels are read. On a file that is not a PNG
// it records a failure and returns an image of size 0x0.
PngImage ReadPng(const std::string& path) {
  PngImage image;
  png_image reading{};
  reading.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reading, path.c_str())) {
    ADD_FAILURE() << "not a PNG: " << reading.message;
    return image;
  }
  // Has to come after the header is read and before PNG_IMAGE_SIZE, which works out the buffer
  // from the format. At three bytes a pixel, 40x30 needs 3600 bytes.
  reading.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(reading));
  // A row stride of 0 means rows packed without padding, which lets the loop below step through
  // the whole buffer three bytes at a time.
  EXPECT_TRUE(png_image_finish_read(&reading, nullptr, pixels.data(), 0, nullptr)) << reading.message;
  image.width = reading.width;
  image.height = reading.height;
  for (std::size_t k = 0; k + 2 < pixels.size(); k += 3) {
    // Room for "#", six hexadecimal digits and the final NUL. The digits are upper case because
    // the text is looked up by the legend's colours.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", pixels[k], pixels[k + 1], pixels[k + 2]);
    ++image.colourPixels[colour];
  }
  return image;
}

// Holds the three outputs of one run against each other: the legend's counts must match the pixels
// of each failure colour in the picture and the rows of each outcome in the table.
TEST(BasinProcessTest, PictureAndTableAgreeWithTheLegend) {
  Folder folder;
  const auto run = RunCli(With(Maps[0], {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Legend legend = ReadLegend(run.out);
  EXPECT_EQ(legend.total, 40u * 30u);

  const PngImage image = ReadPng(folder / "map.png");
  EXPECT_EQ(image.width, 40u);
  EXPECT_EQ(image.height, 30u);
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"}) {
    // at() throws if the legend has no row for the outcome, so the legend must list all five even
    // where one covers no pixel. A colour missing from the picture counts as 0.
    const auto found = image.colourPixels.find(legend.colours.at(outcome));
    EXPECT_EQ(found == image.colourPixels.end() ? 0 : found->second, legend.pixels.at(outcome)) << outcome;
  }

  std::map<std::string, std::uint64_t> tableOutcomes;
  std::uint64_t lines = 0;
  for (const std::string& line : Split(ReadFile(folder / "map.tsv"), '\n')) {
    const auto fields = Split(line, '\t');
    ASSERT_GE(fields.size(), 7u) << line;
    EXPECT_EQ(fields[0], std::to_string(lines % 40)) << line;
    EXPECT_EQ(fields[1], std::to_string(lines / 40)) << line;
    // A converged pixel has three more fields than one that failed.
    EXPECT_EQ(fields.size(), fields[6] == "converged" ? 10u : 7u) << line;
    ++tableOutcomes[fields[6]];
    ++lines;
  }
  EXPECT_EQ(lines, 40u * 30u);
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"})
    EXPECT_EQ(tableOutcomes[outcome], legend.pixels.at(outcome)) << outcome;
  // The rows and the legend's total are both 1200, so this also rules out any outcome word besides
  // these six: a row with another word would leave "converged" short.
  EXPECT_EQ(tableOutcomes["converged"], legend.total - tableOutcomes["limit"] - tableOutcomes["singular"] -
                                            tableOutcomes["zero-divide"] - tableOutcomes["overflow"] -
                                            tableOutcomes["invalid"]);
}

// Each case must end with exit code 2, its message on standard error, nothing on standard output
// and an empty folder.
TEST(BasinProcessTest, BadInputWritesNothing) {
  const struct {
    std::vector<std::string> arguments;
    // Only the start of the message is compared. Some entries stop right after the option's name,
    // which leaves the wording of the rest free.
    const char* errStart;
  } cases[] = {
      {{"--x", "x1=3:0.5", "--y", "x2=0:1"}, "newton3-cli: basin: --x: the range '3:0.5' is reversed"},
      {{"--x", "x1=1:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: the range '1:1' is empty"},
      {{"--x", "x1=0:1", "--y", "x1=0:1"}, "newton3-cli: basin: --y: x1 is already varied by --x"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--fix", "x2=1"}, "newton3-cli: basin: --fix: x2 is already"},
      {{"--x", "y=0:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: 'y' is not a coordinate"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--size", "0x10"}, "newton3-cli: basin: --size: '0x10' has no pixels"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--size", "100000x100000"}, "newton3-cli: basin: --size: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--a", "five"}, "newton3-cli: basin: --a: 'five' is not a valid"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--limit", "0"}, "newton3-cli: basin: --limit: "},
      {{"--x", "x1=0,5:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: '0,5:1' is not a range"},
      {{"--y", "x2=0:1"}, "newton3-cli: --x is required"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--jobs", "0"}, "newton3-cli: --jobs: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--places", "19"}, "newton3-cli: --places: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--separator", "5"}, "newton3-cli: --separator: "},
  };
  for (const auto& test : cases) {
    Folder folder;
    // Both output paths could be written, so a file left in the folder would come from a run that
    // went on in spite of the bad argument.
    const auto run = RunCli(With(test.arguments, {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
    std::string name;
    for (const std::string& argument : test.arguments) name += " [" + argument + "]";
    EXPECT_EQ(run.exitCode, 2) << name << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(test.errStart)) << name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_TRUE(folder.Names().empty()) << name;
  }
}

// Fails the table in two ways, at opening and midway through writing, and expects the picture to
// be gone as well each time. Such failures give exit code 1, where bad arguments give 2.
TEST(BasinProcessTest, AFileThatCannotBeWrittenLeavesNoFile) {
  Folder folder;
  // The folder has no subdirectory "no", so the table cannot be created while the picture can.
  const auto missing = RunCli(With(Maps[0], {"--png", folder / "map.png", "--tsv", folder / "no/map.tsv"}));
  EXPECT_EQ(missing.exitCode, 1);
  // The / binds tighter than the +, so the path is joined first and then set into the message.
  EXPECT_EQ(missing.err, "newton3-cli: basin: " + folder / "no/map.tsv" + ": No such file or directory\n");
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(folder.Names().empty());

  // The table outgrows the file size limit midway, after the picture is
  // written: neither stays.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Starting from the saved values keeps the hard limit as it was. An unprivileged process may
  // raise its soft limit again only up to the hard one.
  rlimit limited = saved;
  // 65536 bytes is far above the 3600 bytes of raw pixels in a 40x30 picture, but the 1200 table
  // rows pass it once they average 55 bytes.
  limited.rlim_cur = 64 * 1024;
  const auto previous = signal(SIGXFSZ, SIG_IGN);  // inherited: the write fails with EFBIG
  setrlimit(RLIMIT_FSIZE, &limited);
  const auto tooLarge = RunCli(With(Maps[0], {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
  // The limit is lifted before the signal's old action returns, so the test process never runs
  // under the limit with a SIGXFSZ that could kill it.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(tooLarge.exitCode, 1);
  EXPECT_EQ(tooLarge.err, "newton3-cli: basin: " + folder / "map.tsv" + ": File too large\n");
  EXPECT_EQ(tooLarge.out, "");
  EXPECT_TRUE(folder.Names().empty());
}

// Spawns the program directly, because RunCli returns only after the program has ended and this
// test has to signal it while it runs.
TEST(BasinProcessTest, AnInterruptedRunLeavesNoFile) {
  // The loop variable hides the function signal() inside the loop, so kill below gets the number.
  for (const int signal : {SIGINT, SIGTERM}) {
    Folder folder;
    const std::string png = folder / "map.png";
    // Sixteen million pixels on a single job keep the program busy long enough for the signal to
    // arrive during the run.
    std::vector<std::string> arguments = {NEWTON3_CLI_PATH, "basin", "--x", "x1=-2:6", "--y", "x2=-1:3",
                                          "--size", "4000x4000", "--jobs", "1", "--png", png};
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must therefore not change until the
    // program is spawned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    char* environment[] = {locale, nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, NEWTON3_CLI_PATH, nullptr, nullptr, argv.data(), environment), 0);
    // The temporary file is there before the sweep starts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Looks every 10 ms and gives up after 20 seconds, so a program that never creates its file
    // fails the next check instead of hanging the test.
    while (folder.Names().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Just one name: the temporary file is there and the final map.png is not.
    ASSERT_EQ(folder.Names().size(), 1u);
    EXPECT_TRUE(folder.Names()[0].starts_with("map.png.tmp-")) << folder.Names()[0];
    kill(pid, signal);
    int status = 0;
    // The folder may be checked only after the process has ended, since its cleanup runs after the
    // signal arrives.
    waitpid(pid, &status, 0);
    // The program has to die from the signal itself, which tells a shell that it was interrupted.
    // A normal exit fails here, whatever its code.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The message is evaluated only when the check fails, so Names()[0] is not read from an empty
    // list.
    EXPECT_TRUE(folder.Names().empty()) << folder.Names()[0];
  }
}

// Small input is compared with the stored answers for one, two and three jobs. Large input has no
// stored answers, so there the single-job run serves as the reference.
TEST(BatchJobsTest, AnswersInInputOrderForAnyNumberOfJobs) {
  const std::string golden = ReadFile(NEWTON3_GOLDEN_DIR "/batch.in");
  const std::string expected = ReadFile(NEWTON3_GOLDEN_DIR "/batch.out");
  for (const char* jobs : {"1", "2", "3"}) {
    const auto run = RunCli({"batch", "--jobs", jobs}, golden);
    EXPECT_EQ(run.exitCode, 0) << jobs;
    EXPECT_EQ(run.out, expected) << jobs;
  }
  // Many blocks, a line longer than the reader's buffer, no LF at the end.
  std::string input;
  for (int k = 0; k < 300; ++k) input += golden;
  // The first field of this line is 100000 blanks. The last line has its eight fields but no line
  // feed, so it is ended only by the end of the input.
  input += std::string(100000, ' ') + "\t2\t1\t1\t1\t1\t100\t15\n5\t2\t1\t3\t10\t3\t1001\t18";
  const auto one = RunCli({"batch", "--jobs", "1"}, input);
  for (const char* jobs : {"2", "3"}) {
    const auto many = RunCli({"batch", "--jobs", jobs}, input);
    EXPECT_EQ(many.exitCode, 0) << jobs;
    EXPECT_EQ(many.out, one.out) << jobs;
  }
}

}  // namespace
}  // namespace newton3::cli
