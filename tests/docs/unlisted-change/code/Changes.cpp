// A fixture of the deliberate-changes check: one change listed on the page,
// one that is not, so the check must fail.
// [dc:listed-change]
// [dc:unlisted-change]
