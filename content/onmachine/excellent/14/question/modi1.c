/*
 * Makes bubble passes over student records, comparing neighbours by score, then prints name and
 * score.
 */
#include <stdio.h>
#define N 5

struct student
{
    char name[12];
    int score;
};

void fun(struct student s[], int n)
{
    int i, j;
/**********found**********/
    struct student *t;
    /* The inner bound keeps j + 1 inside the array and shrinks each pass: 4, 3, 2, 1 comparisons
       for n = 5. */
    for (i = 0; i < n - 1; i++)
        for (j = 0; j < n - 1 - i; j++)
/**********found**********/
            if (s[j].score > s[j + 1].score)
            {
                t = s[j];
                s[j] = s[j + 1];
                s[j + 1] = t;
            }
}

int main(void)
{
    struct student s[N] = {{"Li", 78}, {"Wang", 92}, {"Zhang", 65}, {"Chen", 88}, {"Liu", 95}};
    int i;
    fun(s, N);
    for (i = 0; i < N; i++)
        printf("%s %d\n", s[i].name, s[i].score);
    return 0;
}
