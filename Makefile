# The two commands of the README: `make run` and `make test`.
# Every target installs what it needs first (Debian packages, npm packages).

BUILD      ?= build
WASM_BUILD ?= build-wasm
JOBS       ?= $(shell nproc)
export NODE_PATH := /usr/share/nodejs

.PHONY: all run test build deps native wasm ui check-format check-code test-native test-wasm test-ui test-sanitize deb test-deb bench fuzz install format clean

all: build

run: build
	./$(BUILD)/bin/vuo

# The fast gates first: formatting, then types and lint (they need the core's
# generated types), then every suite, then the core's once more under the
# address and undefined-behaviour sanitizers, and last the Debian package.
test: check-format check-code build test-native test-wasm test-ui test-sanitize test-deb

build: deps wasm ui native

deps:
	@bash tools/install-deps.sh
	@bash tools/npm-install.sh

native: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

wasm: deps
	JOBS=$(JOBS) bash tools/build-wasm.sh $(WASM_BUILD)

ui: wasm
	npm run build --workspace ui

check-format: deps
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror
	npm run format:check

check-code: wasm
	npm run typecheck --workspace ui
	npm run lint --workspace ui

test-native: native
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-wasm: wasm
	cd $(WASM_BUILD) && ctest --output-on-failure -j $(JOBS)

# The browser suites run side by side: as many at once as JOBS when it is
# given (make test-ui JOBS=3), else as many as the runner finds the machine has room for.
test-ui: ui native
	VUO_E2E_JOBS=$(if $(filter command line environment,$(origin JOBS)),$(JOBS)) npm test --workspace tests

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: native ui
	BUILD=$(BUILD) WASM_BUILD=$(WASM_BUILD) bash bench/run.sh

fuzz: deps
	bash fuzz/run.sh

install: native
	cmake --install $(BUILD)

# The Debian package vuoplan_<version>_<arch>.deb in $(BUILD)/deb, from the install rules.
deb: ui native
	bash tools/build-deb.sh $(BUILD) $(BUILD)/deb

test-deb: deb
	bash tools/check-deb.sh $$(ls $(BUILD)/deb/vuoplan_*.deb)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(WASM_BUILD) build-sanitize dist
