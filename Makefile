# Set-up, build, run and test in two commands: `make run` and `make test`. Both work on a system
# that has git, make and sudo alone, in either order; `make fresh-debian12` and `make fresh-debian13`
# prove it on systems made afresh.

BUILD_DIR ?= build
PACKAGE_DIR ?= build-package
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)

# What the build and the program need, and what the headless tests need besides (the same names on
# Debian 12 and 13; librsvg2-common lets the catalog composer read the scalable icon). The Debian
# package's build dependencies are the one list of what the program's build needs; a build for
# development adds the compiler and make (build-essential to a package) and Qt SVG, for the artwork
# generator, and has no need of debhelper, which makes the package.
PACKAGE_BUILD_PACKAGES := build-essential $(shell tools/build-depends.sh)
BUILD_PACKAGES := make g++ qt6-svg-dev $(filter-out build-essential debhelper,$(PACKAGE_BUILD_PACKAGES))
TEST_PACKAGES := xvfb xauth openbox xdotool x11-utils imagemagick desktop-file-utils appstream \
                 dpkg-dev binutils binutils-mingw-w64-x86-64 clang-format appstream-compose \
                 dbus at-spi2-core python3-pyatspi qt6ct \
                 qt6-base-private-dev orca lintian librsvg2-common speech-dispatcher-espeak-ng \
                 $(PACKAGE_BUILD_PACKAGES)
# The chess symbols the artwork generator draws the figures from (the suite runs it too).
ARTWORK_PACKAGES := fonts-dejavu-core

.PHONY: all run test fresh-debian12 fresh-debian13 packager-debian12 packager-debian13 sanitize bench package package-only build deps \
        test-deps artwork clean

all: build

deps:
	@tools/ensure-packages.sh $(BUILD_PACKAGES)

test-deps:
	@tools/ensure-packages.sh $(BUILD_PACKAGES) $(TEST_PACKAGES) $(ARTWORK_PACKAGES)

# The program alone, in the default preset (optimised with debug information, warnings as errors):
# the build tree is configured without the suites until `make test` asks for them, so that the
# program needs only its own packages; a configure that failed is tried again the next time.
build: deps
	@tools/configure.sh $(BUILD_DIR) program
	cmake --build $(BUILD_DIR) -j $(JOBS) --target ajedrez-zorvel

run: build
	$(BUILD_DIR)/ajedrez-zorvel

test: test-deps
	@tools/configure.sh $(BUILD_DIR) tests
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# A newcomer's commands (the README's, in the order it gives them) on the committed HEAD, in a
# Debian 12 or 13 system made afresh from Debian's own packages that starts with git, make and sudo
# alone (mmdebstrap and a chroot: needs root).
# On Debian 12 the keyboard's screen-reader test then plays three games in a row with the
# processor kept busy beside it: Orca 43 and Qt 6.4 are where a busy machine lost messages.
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
FRESH_12 := tools/newcomer.sh && tools/under-load.sh 2 ctest --test-dir build -R e2e_keyboard \
            --output-on-failure --repeat until-fail:3
FRESH_13 := tools/newcomer.sh
fresh-debian12 fresh-debian13: fresh-debian%:
	$(SUDO) tools/fresh-debian.sh $* "$(FRESH_$*)"

# What a Debian packager does (tools/packager.sh: the declared build dependencies alone, make
# package, lintian, a second build that must give the same bytes, autopkgtest), in a Debian 12 or
# 13 system made afresh for it.
packager-debian12 packager-debian13: packager-debian%:
	$(SUDO) tools/fresh-debian.sh $* tools/packager.sh

# The whole suite again, built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
sanitize: test-deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The Debian source package and the program's package, built by Debian's own tools (debian/) from
# a copy of the tree: the program alone, without the tests or the artwork generator, its
# dependencies worked out from the binary.
package:
	@tools/ensure-packages.sh $(PACKAGE_BUILD_PACKAGES)
	$(MAKE) package-only

# The same with what it needs installed already: the package test runs this.
package-only:
	tools/debian-package.sh $(PACKAGE_DIR)

# The program against plain Qt, built for release: the start-up's instructions (callgrind) and
# peak memory against a floor of plain Qt Widgets, the keys' instructions, the operations' times.
bench: test-deps
	@tools/ensure-packages.sh valgrind
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TOOLS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmark plain-floor program-start
	$(BENCH_DIR)/benchmark

# Draws the pictures under assets/ anew, each also with twice the pixels: the board and the
# figures first, then, once the program embeds them, the castling diagrams made from its windows.
artwork: build
	@tools/ensure-packages.sh $(ARTWORK_PACKAGES)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target generate-artwork
	$(BUILD_DIR)/generate-artwork pictures assets
	cmake --build $(BUILD_DIR) -j $(JOBS) --target generate-artwork
	$(BUILD_DIR)/generate-artwork diagrams assets
	QT_SCALE_FACTOR=2 $(BUILD_DIR)/generate-artwork diagrams assets
	$(BUILD_DIR)/generate-artwork icon assets/icon

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(BENCH_DIR) build-sanitize
