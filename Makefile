# kuku: `make run` to practise, `make test` to run every test. See README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= $(BUILD)/emscripten
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
# Read by tools/install-kuku from the environment, never through a shell's parsing.
export PREFIX DESTDIR

# Debian packages: to build, to test, to fuzz.
BUILD_PACKAGES = g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev libunistring-dev unifont
TEST_PACKAGES  = libgtest-dev libgmock-dev xvfb xdotool imagemagick $(PACKAGE_PACKAGES)
FUZZ_PACKAGES  = clang libclang-rt-dev
PACKAGE_PACKAGES = dpkg-dev fakeroot lintian desktop-file-utils appstream
WEB_PACKAGES   = emscripten
# The browser tests: a real browser, and node for puppeteer-core (pinned in tests/web).
BROWSER_TEST_PACKAGES = chromium nodejs
BROWSER_TEST_MODULES  = tests/web/node_modules/.package-lock.json

.PHONY: all configure build build-all run install deb web test asan-test deps test-deps \
        browser-test-deps bench docs fuzz format clean

all: build

# The program alone builds in well under a minute; the tests are built by `make test`.
PROGRAMS = kuku kuku-headless kuku-gra pictures

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUKU_BROWSER_TESTS=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

build-all: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program picks its data folder and copies its pictures in, as an installed one does.
run: deps build
	$(BUILD)/kuku $(ARGS)

# PREFIX (default /usr/local) and DESTDIR as usual: make install PREFIX=/usr DESTDIR=/tmp/stage
install: deps build
	@tools/install-kuku $(BUILD)

deb: deps build
	@tools/install-packages $(PACKAGE_PACKAGES)
	@tools/make-deb $(BUILD)

# The browser program in $(BUILD)/web/, built offline with Debian's Emscripten. The font table
# and the pictures come from the native build; Debian's node looks for Emscripten's own
# modules only where NODE_PATH says.
web: deps configure
	@tools/install-packages $(WEB_PACKAGES)
	@cmake --build $(BUILD) -j $(JOBS) --target font_table pictures
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DKUKU_NATIVE_BUILD="$(abspath $(BUILD))" -DKUKU_WEB_OUTPUT="$(abspath $(BUILD))/web" >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

test: test-deps build-all web browser-test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-test: test-deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKUKU_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	@tools/install-packages $(BUILD_PACKAGES)

test-deps:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)

browser-test-deps: $(BROWSER_TEST_MODULES)
	@tools/install-packages $(BROWSER_TEST_PACKAGES)

$(BROWSER_TEST_MODULES): tests/web/package.json tests/web/package-lock.json
	@tools/install-packages $(BROWSER_TEST_PACKAGES)
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error

bench: test-deps build web browser-test-deps
	@cmake --build $(BUILD) --target kuku-bench -j $(JOBS)
	@bench/run $(BUILD)
	@node bench/web_bench.mjs $(BUILD)/web

docs: build
	@tools/render-docs $(BUILD)

fuzz:
	@tools/install-packages $(FUZZ_PACKAGES) $(BUILD_PACKAGES)
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKUKU_TESTS=OFF -DKUKU_WINDOW=OFF \
	  -DKUKU_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
	@cmake --build build-fuzz --target picture-fuzzer pictures -j $(JOBS)
	@mkdir -p build-fuzz/fuzz-corpus && cp build-fuzz/pictures/*.gra build-fuzz/fuzz-corpus/
	@echo "run: build-fuzz/fuzz/picture-fuzzer -max_total_time=60 build-fuzz/fuzz-corpus"

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
