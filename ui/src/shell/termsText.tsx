// The terms that the gate shows before first use. Fixed text of the
// document, not of the string table.

export function TermsText() {
  return (
    <>
      <p>
        <strong>Welcome to Vuoplan (VUO).</strong> Please read the following before you begin.
      </p>
      <p>
        Vuoplan is a planning tool. It helps you work out and keep track of a slow, gradual reduction (a taper) of a
        daily medication. It is <strong>not medical advice</strong>, and it is provided for information and planning
        purposes only.
      </p>
      <ul>
        <li>
          <strong>Not medical advice.</strong> Nothing in this program is a diagnosis, a recommendation or a
          prescription. The numbers it shows are worked out from the values you enter; please check them carefully
          before you rely on them.
        </li>
        <li>
          <strong>Work with a clinician.</strong> Everyone&apos;s situation is different. Make and review your plan
          together with a suitably informed clinician, and do not change your medication on the strength of this program
          alone.
        </li>
        <li>
          <strong>At your own risk.</strong> You use this program at your own risk. The author takes{' '}
          <strong>no responsibility</strong> for how it is used or for decisions made with it; it is up to you to decide
          whether to rely on it.
        </li>
        <li>
          <strong>Your plans stay on this computer.</strong> Plans are kept only in this program&apos;s own storage on
          this computer. Nothing is sent anywhere, and there is no account and no online copy.
        </li>
        <li>
          <strong>Keep a backup.</strong> Because your plans exist only here, they can be lost if this computer or its
          storage is damaged, reset or replaced. Export your plans regularly as a backup, and print a copy when you can.
        </li>
        <li>
          <strong>A beta version.</strong> This version has been made with care but may still contain mistakes. If
          something looks wrong, stop and check it before you act on it.
        </li>
      </ul>
      <p>
        By choosing &ldquo;I Agree&rdquo; you confirm that you have read and understood these terms and accept them.
      </p>
    </>
  );
}
